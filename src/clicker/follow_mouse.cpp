// Follow-mouse mode: group 1's boxes both hold "n"; the other groups are
// switched off whenever it comes on.
#include "app/app.h"
#include "app/handlers.h"
#include "clicker/clicker.h"
#include "settings/settings.h"

const char* const kStartupCaption = "一组坐标中有一个负数该组即无效";

// "-1" is not above zero, so ValidGroup rejects these groups and their ticks click nothing.
void ResetGroups2To5(App& app) {
  for (U box : {U::Group2XEdit, U::Group2YEdit, U::Group3XEdit, U::Group3YEdit, U::Group4YEdit, U::Group4XEdit,
                U::Group5YEdit, U::Group5XEdit})
    app.ui.SetText(box, "-1");
}

void FollowMouseCheck_Clicked(App& app, const EventArgs&) {
  if (app.ui.Checked(U::FollowMouseCheck)) {
    ResetGroups2To5(app);
    app.ui.SetText(U::Group1XEdit, "n");
    app.ui.SetText(U::Group1YEdit, "n");
    app.ui.SetText(U::MainWindow, "当前模式是鼠标移到哪儿点哪儿");
  } else {
    // Unticking reloads the settings through the load button's own handler.
    app.ui.SetText(U::MainWindow, kStartupCaption);
    LoadSettingsButton_Clicked(app, {});
  }
}

// Either box may be the last to become "n", so both change handlers share this test. Typing "n"
// into both by hand therefore switches the other groups off as well, without the check box. The
// reset writes only to groups 2 to 5, so it cannot set off these two handlers again.
static void Group1Changed(App& app) {
  if (app.ui.Text(U::Group1XEdit) != "n") return;
  if (app.ui.Text(U::Group1YEdit) != "n") return;
  ResetGroups2To5(app);
}

void Group1XEdit_ContentChanged(App& app, const EventArgs&) { Group1Changed(app); }
void Group1YEdit_ContentChanged(App& app, const EventArgs&) { Group1Changed(app); }
