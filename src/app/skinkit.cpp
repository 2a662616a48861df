#include "app/skinkit.h"

#include "app/app.h"
#include "app/fatal.h"

const char* const kSkinKitFile = "SkinH_EL.dll";
const char* const kSkinKitEntry = "SkinH_AttachRes";

void WriteSkinKit(App& app) {
  app.desktop.WriteWholeFile(app.g.SettingsDirectory + kSkinKitFile, app.desktop.CarriedData("SKINKIT"));
}

// Only a file whose bytes are the carried image is ever loaded, each place
// by its full path: a planted DLL of that name must not run in here.
static Handle LoadSkinKit(App& app) {
  const std::string image = app.desktop.CarriedData("SKINKIT");
  const std::string places[] = {
      app.g.SettingsDirectory + kSkinKitFile,
      app.desktop.ProgramDirectory() + kSkinKitFile,
      app.desktop.SearchLibrary(kSkinKitFile),
  };
  for (const std::string& path : places) {
    if (path.empty() || image.empty()) continue;
    if (Handle lib = app.desktop.LoadLibraryIfIdentical(path, image)) return lib;
  }
  return 0;
}

void AttachSkin(App& app) {
  Desktop& d = app.desktop;
  if (app.skinKit == 0) app.skinKit = LoadSkinKit(app);
  std::uintptr_t entry = app.skinKit ? d.LibraryEntry(app.skinKit, kSkinKitEntry) : 0;
  if (entry == 0) {
    if (app.skinKit) d.FreeLibraryHandle(app.skinKit);
    app.skinKit = 0;
    FatalError(d, FatalKind::LibraryEntryMissing, 0, LibraryEntryMessage(kSkinKitFile, kSkinKitEntry));
  }
  if (!d.CallSkinEntry(entry, d.CarriedData("SKIN")))
    FatalError(d, FatalKind::StackError, kStackErrorCode, kStackErrorMessage);
}
