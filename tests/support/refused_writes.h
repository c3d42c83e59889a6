#pragma once
// A folder whose writes are refused, three ways, for the tables of the programs' writes: a
// full disk (a small tmpfs of its own over the folder, filled up), a folder standing at the
// file's name, and a folder that takes no writes (a read-only bind mount). The mounts are
// made in a mount namespace of the test process (the programs it starts share it) and go
// with the object.
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vx::test {

enum class Refusal { FullDisk, FolderAtTheName, ReadOnlyFolder };

struct RefusalCase {
  const char* name;
  Refusal refusal;
  std::vector<std::string> told;  // why and what to do, as the programs' boxes word them
};
void PrintTo(const RefusalCase& r, std::ostream* os);
// The three refusals with their words.
std::span<const RefusalCase> Refusals();

class RefusedFolder {
 public:
  RefusedFolder(Refusal refusal, std::filesystem::path folder);
  ~RefusedFolder();
  RefusedFolder(const RefusedFolder&) = delete;
  RefusedFolder& operator=(const RefusedFolder&) = delete;

  // Before the folder's files are laid down: for a full disk, a disk of `bytes` of its own
  // under the folder. False where no mount can be made (test::kNoMountNamespace).
  bool Prepare(std::size_t bytes);
  // From now on the write of `file` (in the folder) is refused; false where it cannot be.
  bool Refuse(const std::filesystem::path& file);
  // What refused the write is taken away: the file can be written again.
  void Mend();

 private:
  Refusal refusal_;
  std::filesystem::path folder_;
  std::filesystem::path atTheName_;
  bool tmpfs_ = false;
  bool readOnly_ = false;
};

}  // namespace vx::test
