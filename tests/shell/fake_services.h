#pragma once
// The platform services as fakes over a temporary archive folder, for
// window tests.
#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_disk.h"
#include "platform/fake/fake_help_viewer.h"
#include "platform/fake/fake_http_client.h"
#include "platform/fake/fake_prompter.h"
#include "platform/fake/fake_registry.h"
#include "platform/fake/fake_shell.h"
#include "platform/fake/fake_system_info.h"
#include "shell/app_services.h"

namespace lrv::testing {

struct FakeServices {
  QTemporaryDir temp;
  FakePrompter prompter;
  FakeDisk disk;
  FakeRegistry registry;
  FakeShell shell;
  FakeSystemInfo systemInfo;
  FakeClock clock;
  FakeHttpClient http;
  FakeHelpViewer help;
  std::unique_ptr<AppServices> services;

  FakeServices() {
    clock.now.date = {2026, 12, 11};
    services.reset(new AppServices{Dirs::ForBaseDir(Base()), prompter, disk, registry, shell, systemInfo, clock,
                                   http, help});
  }
  std::filesystem::path Base() const { return std::filesystem::path(temp.path().toStdString()) / "base"; }
};

}  // namespace lrv::testing
