/*
 * Registers the test components' fields and operations under the names that JSON and event
 * bindings use, and manages scratch copies of the fixture content. Tests call
 * RegisterDataTestTypes before they look anything up by name.
 */
#include "DataTestTypes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace qd::test {

void DTProbe::Register() {
  TypeBuilder<DTProbe>("DTProbe")
      .Field("count", &DTProbe::count)
      .Field("speed", &DTProbe::speed)
      .Field("on", &DTProbe::on)
      .Field("title", &DTProbe::title)
      .Field("mood", &DTProbe::mood)
      .Field("size", &DTProbe::size)
      .Field("offset", &DTProbe::offset)
      .Field("tint", &DTProbe::tint)
      .Field("facing", &DTProbe::facing)
      .Field("target", &DTProbe::target)
      .Field("gate", &DTProbe::gate)
      .Field("gates", &DTProbe::gates)
      .Field("sounds", &DTProbe::sounds)
      .Field("flags", &DTProbe::flags)
      .Field("onHit", &DTProbe::onHit)
      .Field("drop", &DTProbe::drop)
      .Field("icon", &DTProbe::icon);
}

// Bindings can reach only the operations listed here; a method left out is refused by AddBinding.
void DTGate::Register() {
  TypeBuilder<DTGate>("DTGate")
      .Field("level", &DTGate::level)
      .Op("Unlock", &DTGate::Unlock)
      .Op("SetLevel", &DTGate::SetLevel)
      .Op("SetSpeed", &DTGate::SetSpeed)
      .Op("SetOpen", &DTGate::SetOpen)
      .Op("Label", &DTGate::Label)
      .Op("Take", &DTGate::Take)
      .Op("Follow", &DTGate::Follow)
      .Op("Fail", &DTGate::Fail);
}

void RegisterDataTestTypes() {
  DTProbe::Register();
  DTGate::Register();
}

ScratchContent::ScratchContent() {
  // The process id keeps parallel test runs apart, and the counter keeps apart several folders
  // within one process.
  static int made = 0;
  dir = std::filesystem::path(::testing::TempDir()) /
        ("qd-data-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
  // Clears a folder left by an earlier process with the same id; the copy would fail on files that
  // already exist.
  std::filesystem::remove_all(dir);
  std::filesystem::copy(std::filesystem::path(QD_TEST_FIXTURES) / "data" / "content", dir,
                        std::filesystem::copy_options::recursive);
}

ScratchContent::~ScratchContent() {
  // The overload with an error code does not throw on a failed removal, which matters in a
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

void ScratchContent::Write(const std::string& relativePath, const std::string& text) const {
  const std::filesystem::path file = dir / relativePath;
  std::filesystem::create_directories(file.parent_path());
  // Replaces an existing file of that name.
  std::ofstream(file, std::ios::binary) << text;
}

}  // namespace qd::test
