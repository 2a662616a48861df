// Start-ups that meet a skin kit file which is not ours: the program must
// never run it, and stops with its error box when it can't replace it.
// And a second copy, whose kit file is the first copy's loaded one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver.h"
#include "startup_support.h"
#include "unit_ids.h"

namespace e2e {
namespace {

const char kFatalText[] =
    "运行时出错!\r\n\r\n错误信息：无法找到指定DLL库文件“SkinH_EL.dll”中的输出命令“SkinH_AttachRes”\r\n"
    "\r\n诊断：错误类别 2，错误代码 0。程序将退出。";

const wchar_t kMainClass[] = L"AutoClickerMain";
const wchar_t kMessageBoxClass[] = L"#32770";

std::optional<std::string> PlantedImage() { return ReadFileBytes(DriverDirectory() + L"planted_kit.dll"); }

// The text of a message box: its static text, else the longest static child.
std::string MessageBoxText(HWND box) {
  if (HWND text = GetDlgItem(box, 0xFFFF)) return WindowTextGbk(text);
  std::string longest;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t cls[32] = {};
    GetClassNameW(child, cls, 32);
    if (_wcsicmp(cls, L"Static") != 0) continue;
    std::string text = WindowTextGbk(child);
    if (text.size() > longest.size()) longest = text;
  }
  return longest;
}

// The marker only proves something if the planted library really leaves it
// when it is loaded.
TEST(PlantedKitTest, LeavesItsMarkerWhenLoaded) {
  std::optional<std::string> image = PlantedImage();
  ASSERT_TRUE(image.has_value()) << "planted_kit.dll is missing next to the driver";
  ScratchDir dir;
  const std::wstring path = dir.Path() + L"\\SkinH_EL.dll";
  ASSERT_TRUE(WriteFileBytes(path, *image));
  ASSERT_FALSE(FileExists(path + L".ran"));
  HMODULE lib = LoadLibraryW(path.c_str());
  ASSERT_TRUE(lib != nullptr) << "error " << GetLastError();
  EXPECT_TRUE(GetProcAddress(lib, "SkinH_AttachRes") != nullptr);
  FreeLibrary(lib);
  EXPECT_TRUE(FileExists(path + L".ran"));
}

TEST(FatalStartTest, ForeignKitThatCannotBeReplacedStopsTheProgramWithTheErrorBox) {
  std::optional<std::string> image = PlantedImage();
  ASSERT_TRUE(image.has_value()) << "planted_kit.dll is missing next to the driver";
  ScratchDir temp;
  const std::wstring kit = temp.Path() + L"\\SkinH_EL.dll";
  ASSERT_TRUE(WriteFileBytes(kit, *image));
  // Others may read it, nobody may write it.
  HANDLE held = CreateFileW(kit.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(HotkeyIsFree(0, VK_F1));

  RawRun run(temp.Path());
  ASSERT_EQ(run.Error(), "");
  bool sawMain = false;
  HWND box = nullptr;
  WaitFor([&] {
    sawMain = sawMain || !TopWindowsOf(run.ProcessId(), kMainClass).empty();
    std::vector<HWND> boxes = TopWindowsOf(run.ProcessId(), kMessageBoxClass);
    box = boxes.empty() ? nullptr : boxes.front();
    return box != nullptr || !run.Running();
  }, 10000);
  ASSERT_TRUE(box != nullptr) << (run.Running() ? "no message box within 10 s" : "the program ended without one");
  EXPECT_EQ(WindowTextGbk(box), "错误");
  EXPECT_EQ(MessageBoxText(box), kFatalText);
  EXPECT_FALSE(GetWindow(box, GW_OWNER)) << "the box has an owner window";
  EXPECT_TRUE(HotkeyIsFree(0, VK_F1)) << "a hotkey was registered before the error";

  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  std::optional<DWORD> code;
  WaitFor([&] {
    sawMain = sawMain || !TopWindowsOf(run.ProcessId(), kMainClass).empty();
    return (code = run.WaitExit(0)).has_value();
  }, 5000);
  ASSERT_TRUE(code.has_value()) << "still running after the box was closed";
  EXPECT_EQ(*code, 0xFFFFFFFFu);
  EXPECT_FALSE(sawMain) << "the main window was shown";
  CloseHandle(held);
  EXPECT_FALSE(FileExists(kit + L".ran")) << "the foreign library ran inside the program";
  EXPECT_EQ(ReadFileBytes(kit).value_or(""), *image);
}

TEST(SecondCopyTest, SecondCopyInTheSameTempDirUsesTheLoadedKitAndGetsNoHotkeys) {
  Program first;
  ASSERT_STARTED(first);
  const std::wstring kit = first.TempDir() + L"\\SkinH_EL.dll";
  std::optional<FILETIME> written = LastWriteTime(kit);
  std::optional<std::string> bytes = ReadFileBytes(kit);
  ASSERT_TRUE(written.has_value() && bytes.has_value()) << "the first copy wrote no kit file";
  // Both copies work on one config.ini.
  first.SetText(Group2XEdit, "42");
  ASSERT_TRUE(first.Click(SaveSettingsButton));
  ASSERT_TRUE(WaitFor([&] { return first.ReadConfig().has_value(); }, 3000));

  {
    RawRun second(first.TempDir());
    ASSERT_EQ(second.Error(), "");
    HWND window = WaitTopWindow(second.ProcessId(), kMainClass, 10000);
    ASSERT_TRUE(window != nullptr) << (second.Running() ? "no window within 10 s" : "the second copy ended");
    // The caption is the last step of start-up.
    EXPECT_TRUE(WaitFor([&] { return WindowTextGbk(window) == "一组坐标中有一个负数该组即无效"; }, 2000));
    std::optional<FILETIME> now = LastWriteTime(kit);
    ASSERT_TRUE(now.has_value());
    EXPECT_EQ(CompareFileTime(&*now, &*written), 0) << "the second copy rewrote the loaded kit file";
    EXPECT_TRUE(ReadFileBytes(kit) == bytes);
    HWND box = DescendantWithId(window, Group2XEdit);
    EXPECT_EQ(box ? WindowTextGbk(box) : "<no box>", "42");

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(second.WaitExit().value_or(12345), 0u);
  }
  // Whatever the second copy released on its way out, the first copy's keys
  // stay the first copy's.
  for (auto [mods, vk] : {std::pair<UINT, UINT>{0, VK_F1}, {0, VK_F2}, {MOD_CONTROL, '1'}, {MOD_CONTROL, '5'}})
    EXPECT_FALSE(HotkeyIsFree(mods, vk)) << "key " << vk << " with modifiers " << mods << " came free";
  EXPECT_EQ(first.Text(Group2XEdit), "42");
  first.Close();
  EXPECT_EQ(first.WaitExit().value_or(12345), 0u);
  EXPECT_TRUE(HotkeyIsFree(0, VK_F1));
}

}  // namespace
}  // namespace e2e
