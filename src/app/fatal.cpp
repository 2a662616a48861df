/*
 * Composes the text of a fatal error, shows it in a message box and then ends the process;
 * FatalError does not return to its caller.
 */
#include "app/fatal.h"

#include <cstdlib>

#include "core/numtext.h"

const char* const kWindowNotLoadedMessage = "载入启动窗口失败";
const char* const kStackErrorMessage = "调用DLL命令后发现堆栈错误";

std::string LibraryEntryMessage(const std::string& library, const std::string& entry) {
  return "无法找到指定DLL库文件“" + library + "”中的输出命令“" + entry + "”";
}

std::string FatalErrorText(FatalKind kind, int errorCode, const std::string& message) {
  std::string text = "运行时出错!\r\n";
  if (errorCode != 0) text += "\r\n错误代码：" + ToText(static_cast<int32_t>(errorCode)) + "\r\n";
  text += "\r\n错误信息：" + message + "\r\n";
  // Unlike the block above, this line prints the code even when it is 0.
  text += "\r\n诊断：错误类别 " + ToText(static_cast<int32_t>(kind)) + "，错误代码 " +
          ToText(static_cast<int32_t>(errorCode)) + "。程序将退出。";
  return text;
}

void FatalError(Desktop& d, FatalKind kind, int errorCode, const std::string& message) {
  d.ShowMessageBox(FatalErrorText(kind, errorCode, message), "错误", win::kMbOk | win::kMbIconError);
  d.ExitProcessNow(-1);
  // Keeps the [[noreturn]] promise should the call above ever come back.
  std::abort();  // not reached
}
