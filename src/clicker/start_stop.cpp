// Start, stop and the elapsed-time display.
#include "app/app.h"
#include "app/handlers.h"
#include "clicker/click_groups.h"
#include "clicker/clicker.h"
#include "core/numtext.h"

namespace {

// Joined into the caption by StartSequence: with groups 1 and 3 valid, it reads "第一三组坐标有效".
const char* const kNumerals[5] = {"一", "二", "三", "四", "五"};
const char* const kMissingIntervalMessages[5] = {
    "第一组时间间隔没有设置", "第二组时间间隔没有设置", "第三组时间间隔没有设置",
    "第四组时间间隔没有设置", "第五组时间间隔没有设置",
};
const char* const kHotkeyPrefix = "快捷键：";

bool FollowMouseMode(App& app) { return app.ui.Text(U::Group1XEdit) == "n" && app.ui.Text(U::Group1YEdit) == "n"; }

}  // namespace

// The group must be 1 to 5, as it indexes the table without a check. A coordinate of 0 counts as
// invalid, just like "-1".
bool ValidGroup(App& app, int group) {
  const ClickGroupUnits& g = kClickGroups[group - 1];
  if (!IsAboveZero(ToNumber(app.ui.Text(g.x)))) return false;
  return IsAboveZero(ToNumber(app.ui.Text(g.y)));
}

// Timers of invalid groups are set too; their ticks return early. The cycle repeats only through
// group 5's tick, which calls this again after its click, so an invalid group 5 means no repeat.
void RearmTimers(App& app) {
  for (const ClickGroupUnits& g : kClickGroups) app.ui.SetTimerInterval(g.timer, TimerIntervalMs(app.ui.Text(g.interval)));
}

void StartSequence(App& app) {
  RearmTimers(app);
  app.ui.SetText(U::StartHotkeyLabel, "正在自动点击中！");
  app.ui.SetText(U::StopHotkeyLabel, kHotkeyPrefix + app.ui.Text(U::StopHotkeyCombo));
  app.ui.SetTimerInterval(U::ElapsedTimer, 1000);
  std::string valid;
  for (int g = 1; g <= 5; ++g)
    if (ValidGroup(app, g)) valid += kNumerals[g - 1];
  app.ui.SetText(U::MainWindow, valid.empty() ? std::string("自动点击已启动:五组坐标都无效")
                                              : "自动点击已启动:第" + valid + "组坐标有效");
  // Replaces the caption just set, since "n" is no valid coordinate and group 1 would be missing
  // from the list.
  if (FollowMouseMode(app)) app.ui.SetText(U::MainWindow, "自动点击已启动:当前模式是鼠标移到哪儿点哪儿");
}

// Leaves the elapsed minutes and seconds alone, so the next start counts on from them.
void StopSequence(App& app) {
  for (const ClickGroupUnits& g : kClickGroups) app.ui.SetTimerInterval(g.timer, 0);
  app.ui.SetText(U::MainWindow, "自动点击已停止");
  app.ui.SetText(U::StopHotkeyLabel, "自动点击已停止！");
  app.ui.SetText(U::StartHotkeyLabel, kHotkeyPrefix + app.ui.Text(U::StartHotkeyCombo));
  app.ui.SetTimerInterval(U::ElapsedTimer, 0);
}

void StartButton_Clicked(App& app, const EventArgs&) {
  for (int g = 1; g <= 5; ++g) {
    // A zero interval matters only for a group with valid coordinates; a switched-off group may
    // keep 0.
    if (ValidGroup(app, g) && IsZero(ToNumber(app.ui.Text(kClickGroups[g - 1].interval)))) {
      // Only the first such group is reported, and nothing starts.
      app.desktop.ShowMessageBox(kMissingIntervalMessages[g - 1], "信息：", win::kMbOk | win::kMbTaskModal);
      return;
    }
  }
  StartSequence(app);
}

void StopButton_Clicked(App& app, const EventArgs&) { StopSequence(app); }

void ElapsedTimer_Tick(App& app, const EventArgs&) {
  ProgramGlobals& g = app.g;
  if (++g.ElapsedSeconds == 60) {
    ++g.ElapsedMinutes;
    g.ElapsedSeconds = 0;
  }
  // Leading zeros first, then the last three and two digits.
  std::string minutes = "00", seconds = "0";
  minutes += ToText(g.ElapsedMinutes);
  seconds += ToText(g.ElapsedSeconds);
  // 5 minutes 7 seconds become "005" and "07", shown as "005分07秒". Only the last three minute
  // digits are kept, so 1000 minutes show as "000".
  std::string text = TextRight(minutes, 3);
  text += "分";
  text += TextRight(seconds, 2);
  text += "秒";
  app.ui.SetText(U::ElapsedEdit, text);
}
