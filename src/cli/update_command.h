#pragma once
#include <span>
#include <string>

namespace lrv::cli {

// `update BASEDIR [--site URL] [--proxy HOST:PORT] [--local] [--pause-ms N] [--tree FILE]`
int Update(std::span<const std::string> args);

}  // namespace lrv::cli
