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

// The fake platform services over an archive folder.
struct FakePlatform {
  FakePrompter prompter;
  FakeDisk disk;
  FakeRegistry registry;
  FakeShell shell;
  FakeSystemInfo systemInfo;
  FakeClock clock;
  FakeHttpClient http;
  FakeHelpViewer help;
  std::unique_ptr<AppServices> services;

  explicit FakePlatform(const std::filesystem::path& base) {
    clock.now.date = {2026, 12, 11};
    services.reset(new AppServices{Dirs::ForBaseDir(base), prompter, disk, registry, shell, systemInfo, clock, http, help});
  }
};

struct TemporaryFolder {
  QTemporaryDir temp;
  std::filesystem::path Base() const { return std::filesystem::path(temp.path().toStdString()) / "base"; }
};

// The fake platform over "base" in a folder of its own (the folder comes
// first, so it exists before the services name it).
struct FakeServices : TemporaryFolder, FakePlatform {
  FakeServices() : FakePlatform(Base()) {}
};

}  // namespace lrv::testing
