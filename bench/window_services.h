#pragma once
// The services a benchmarked main window runs on: the real disk, fakes
// for everything that would reach outside (prompts, registry, shell,
// network, help).

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_help_viewer.h"
#include "platform/fake/fake_http_client.h"
#include "platform/fake/fake_prompter.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_shell.h"
#include "platform/fake/fake_system_info.h"
#include "platform/system_disk.h"
#include "shell/app_services.h"

namespace lrv::bench {

struct WindowServices {
  explicit WindowServices(const Dirs& dirs) : services{dirs, prompter, disk, registry, shell, info, clock, http, help} {
    clock.now.date = {2026, 12, 11};
  }
  FakePrompter prompter;
  SystemDisk disk;
  FakeRegistry registry;
  FakeShell shell;
  FakeSystemInfo info;
  FakeClock clock;
  FakeHttpClient http;
  FakeHelpViewer help;
  AppServices services;
};

}  // namespace lrv::bench
