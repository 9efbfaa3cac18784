// InitZQWRevDLL: the host hands over its setup record; the module reads its settings.
#include <afxwin.h>

#include "host/ModuleInit.h"
#include "host/SetupSettings.h"

void InitZQWRevDLL(HostSetupRecord* setup) {
  KeepSetupRecord(setup);
  SetupSettings settings = CurrentSetupSettings();
  const bool complete = setup != nullptr && ReadSetupSettings(setup->setup_file, settings);
  // Whatever was read before a failure is kept: the module works on with what it has.
  KeepSetupSettings(settings);
  if (!complete) AfxMessageBox("Error reading setup file in InitZQWRevDLL().", MB_OK);
}
