#include "platform/shared_memory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vx::platform {
namespace {

int FlockRetrying(int fd, int operation) {
  int rc;
  do {
    rc = flock(fd, operation);
  } while (rc != 0 && errno == EINTR);
  return rc;
}

// Whether the object of the name, of this status, is refused: another user's, a symbolic
// link, no memory object, or open to others; why in `refusal`.
bool Refused(const struct stat& st, const std::string& name, SharedMemoryRefusal& refusal) {
  if (st.st_uid != geteuid()) {
    refusal = {SharedMemoryFault::OtherOwner, name, 0, 0, st.st_uid, S_ISLNK(st.st_mode)};
  } else if (S_ISLNK(st.st_mode)) {
    refusal = {SharedMemoryFault::SymbolicLink, name};
  } else if (!S_ISREG(st.st_mode)) {
    refusal = {SharedMemoryFault::NotAnObject, name};
    refusal.kind = FileKindOfMode(st.st_mode);
  } else if ((st.st_mode & 077) != 0) {
    refusal = {SharedMemoryFault::OpenToOthers, name, 0, static_cast<unsigned>(st.st_mode & 07777)};
  } else {
    return false;
  }
  return true;
}

// The same for what stands under the name, looked at without opening it.
bool RefusedAsItStands(const std::string& name, SharedMemoryRefusal& refusal) {
  struct stat st {};
  return lstat(("/dev/shm" + name).c_str(), &st) == 0 && Refused(st, name, refusal);
}

// Opens or creates the object readable and writable by this user only; -1 when it cannot,
// or when an object of that name belongs to someone else or is open to others, with why in
// `refusal`.
int OpenPrivateObject(const std::string& name, SharedMemoryRefusal& refusal) {
  const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int error = errno;
    // What stands under the name itself: shm_open follows no symbolic link, and the user
    // may always open an object of the user's own, so one refused is another's, a link, or
    // no memory object (a folder).
    if (!RefusedAsItStands(name, refusal)) refusal = {SharedMemoryFault::CannotOpen, name, error};
    return -1;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    refusal = {SharedMemoryFault::CannotOpen, name, errno};
  } else if (!Refused(st, name, refusal)) {
    return fd;
  }
  ::close(fd);
  return -1;
}

// Whether `fd` is still the object the name stands for (the last closer may have removed
// the name while this process waited for the object's lock).
bool StillNamed(int fd, const std::string& name) {
  const int now = shm_open(name.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (now < 0) return false;
  struct stat a {}, b {};
  const bool same = fstat(fd, &a) == 0 && fstat(now, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
  ::close(now);
  return same;
}

// Holds the exclusive lock of the "<object>.init" object for one open or close.
class InitGuard {
 public:
  InitGuard(const std::string& initName, SharedMemoryRefusal& refusal) : name_(initName) {
    for (int attempt = 0; attempt < 100; ++attempt) {
      const int fd = OpenPrivateObject(initName, refusal);
      if (fd < 0) return;
      if (FlockRetrying(fd, LOCK_EX) != 0) {
        refusal = {SharedMemoryFault::CannotOpen, initName, errno};
        ::close(fd);
        return;
      }
      if (StillNamed(fd, initName)) {
        fd_ = fd;
        return;
      }
      ::close(fd);  // removed meanwhile: take the one that stands now
    }
    refusal = {SharedMemoryFault::CannotOpen, initName, EAGAIN};
  }
  ~InitGuard() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  bool Held() const { return fd_ >= 0; }
  // Removes the lock object while it is held: waiting openers then make a new one.
  void RemoveName() const {
    if (fd_ >= 0) shm_unlink(name_.c_str());
  }

 private:
  std::string name_;
  int fd_ = -1;
};

}  // namespace

std::string SharedMemory::UserNameStem() { return "vexlor-" + std::to_string(geteuid()) + "-"; }

std::string SharedMemory::ObjectName(std::string_view prefix, std::string_view name) {
  std::string s = "/" + UserNameStem();
  s += prefix;
  s += name;
  return s;
}

std::unique_ptr<SharedMemory> SharedMemory::Open(std::string_view prefix, std::string_view name, std::size_t size,
                                                  SharedMemoryRefusal* refusal) {
  SharedMemoryRefusal unasked;
  SharedMemoryRefusal& why = refusal ? *refusal : unasked;
  why = {};
  if (size == 0 || name.empty()) {
    why = {SharedMemoryFault::CannotOpen, ObjectName(prefix, name), EINVAL};
    return nullptr;
  }
  std::unique_ptr<SharedMemory> m(new SharedMemory());
  m->objectName_ = ObjectName(prefix, name);
  m->initName_ = m->objectName_ + ".init";

  InitGuard guard(m->initName_, why);
  if (!guard.Held()) {
    // The memory object under its own name is told with it, so that one round mends both.
    SharedMemoryRefusal object;
    if (RefusedAsItStands(m->objectName_, object)) why.also.push_back(std::move(object));
    return nullptr;
  }

  const int fd = OpenPrivateObject(m->objectName_, why);
  if (fd < 0) {
    // This memory cannot be used under this name: the lock object this opener made (or
    // found) goes with the refusal; it is held here, so nobody is inside it.
    guard.RemoveName();
    return nullptr;
  }
  m->fd_ = fd;  // the destructor closes it from here on, and removes what only this opener held
  const auto failed = [&why, &m](SharedMemoryFault fault) {
    why = {fault, m->objectName_, fault == SharedMemoryFault::CannotOpen ? errno : 0};
    return nullptr;
  };

  if (FlockRetrying(fd, LOCK_EX | LOCK_NB) == 0) {
    // No other holder: whatever is left (a crashed holder's bytes) goes; start from zeros.
    if (ftruncate(fd, 0) != 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) return failed(SharedMemoryFault::CannotOpen);
    if (FlockRetrying(fd, LOCK_SH) != 0) return failed(SharedMemoryFault::CannotOpen);
    m->created_ = true;
  } else {
    // Other holders keep only shared locks, and nobody converts while we hold the init lock.
    if (FlockRetrying(fd, LOCK_SH) != 0) return failed(SharedMemoryFault::CannotOpen);
    struct stat st {};
    if (fstat(fd, &st) != 0) return failed(SharedMemoryFault::CannotOpen);
    if (st.st_size < static_cast<off_t>(size)) return failed(SharedMemoryFault::Smaller);
  }

  void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (p == MAP_FAILED) return failed(SharedMemoryFault::CannotOpen);
  m->data_ = static_cast<std::byte*>(p);
  m->size_ = size;
  return m;
}

void SharedMemory::Remove(std::string_view prefix, std::string_view name) {
  const std::string object = ObjectName(prefix, name);
  shm_unlink(object.c_str());
  shm_unlink((object + ".init").c_str());
}

SharedMemory::~SharedMemory() {
  if (data_) munmap(data_, size_);
  if (fd_ < 0) return;
  {
    SharedMemoryRefusal unused;
    InitGuard guard(initName_, unused);
    // The last holder removes the object and its lock object; a later opener starts afresh.
    // A holder that failed half-way through its open may be the last one, too.
    if (guard.Held() && FlockRetrying(fd_, LOCK_EX | LOCK_NB) == 0) {
      shm_unlink(objectName_.c_str());
      guard.RemoveName();
    }
    ::close(fd_);
  }
}

bool SharedMemory::Flush() const { return data_ && msync(data_, size_, MS_SYNC) == 0; }

}  // namespace vx::platform
