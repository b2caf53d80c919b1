#include "util/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "util/fatal_signals.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto::Util {

using UnixUtil::Descriptor;
using UnixUtil::require_regular;
using UnixUtil::same_file;
using Clock = std::chrono::steady_clock;

namespace {

/// What the symbolic link `name` in `directory` points to; an empty `name` is the link open at
/// `directory` itself. Errors name `subject`. Throws `SystemError` if it is no link.
std::string link_target(int directory, const char* name, const std::string& subject) {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlinkat(directory, name, buffer, sizeof buffer);
  if (length < 0) throw SystemError(subject, errno);
  if (length == sizeof buffer) throw SystemError(subject, ENAMETOOLONG);
  return {buffer, static_cast<std::size_t>(length)};
}

/// `file` in `directory`, which is relative to the executable; `file` itself if that is unknown.
std::string installed_path(std::string_view directory, std::string_view file) {
  try {
    return fmt::format("{}{}{}",
                       get_path(link_target(AT_FDCWD, "/proc/self/exe", "/proc/self/exe")),
                       directory, file);
  } catch (const SystemError&) {
    return std::string(file);
  }
}

/// The most links that a path may pass through, as for the system.
constexpr int max_links = 40;

/// The name of the user `uid`, or the number where it has none.
std::string user_name(uid_t uid) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found) return found->pw_name;
  return std::to_string(uid);
}

/// The name of the group `gid`, or the number where it has none.
std::string group_name(gid_t gid) {
  struct group entry {};
  struct group* found = nullptr;
  char buffer[4096];
  if (::getgrgid_r(gid, &entry, buffer, sizeof buffer, &found) == 0 && found) return found->gr_name;
  return std::to_string(gid);
}

std::vector<std::string> writers_of(int fd, const std::string& subject, const struct stat& status);

/// Who besides the user and root may write the file open at `fd`, of `status`, a `kind` such as
/// "directory", as the words "a directory that ..." of a message; empty where nobody may. The owner
/// of a file that is neither the user nor root may, for he may give himself that right at any time
/// and, sticky or not, rename whatever a directory of his holds; else those that `writers_of`
/// names.
std::string sharing_of(int fd, const std::string& subject, const struct stat& status,
                       std::string_view kind) {
  if (status.st_uid != ::geteuid() && status.st_uid != 0)
    return fmt::format("a {} of another user, {}", kind, user_name(status.st_uid));
  const std::vector<std::string> writers = writers_of(fd, subject, status);
  if (writers.empty()) return "";
  return fmt::format("a {} that {} may write", kind, join(" and ", writers));
}

std::string sharing_of(const Descriptor& directory) {
  return sharing_of(directory.number(), directory.subject(), directory.status(), "directory");
}

/// Where a file is written by name: the directory that holds it, held open, and its name there.
struct DirectoryEntry {
  Descriptor directory;  ///< open only as a place in the tree of files (O_PATH)
  std::string name;
  std::string shown;    ///< the path of the file, through the links followed, for messages
  std::string sharing;  ///< as `sharing_of` tells it of `directory`

  bool shared() const { return !sharing.empty(); }
};

/// What is done to a file that stands at a place that a path leads to.
enum class Use {
  WrittenInto,  ///< an output is written into it
  Replaced,     ///< another file takes its name, and what it holds
  Believed,     ///< what it holds is taken as true, as a lemma file's lemmas are
};

/// What is not done to a file that is refused for `use`, as the end of a message.
std::string_view not_done(Use use) {
  switch (use) {
    case Use::WrittenInto: return "written into";
    case Use::Replaced: return "replaced";
    case Use::Believed: return "believed";
  }
  return "used";
}

/// What a link that is not followed for `use` is not, as the end of a message.
std::string_view not_done_through(Use use) {
  return use == Use::Believed ? "read through" : "written through";
}

/// The refusal of `what`, in a directory that `sharing_of` says is `sharing`, to be `not_done` for
/// `use`, as the end of a message. Of a file to be believed it says where one is: whoever may add
/// names to a directory, sticky or not, may give a name there to any file that he may rename, a
/// file of the user's among them, from any directory of the file system that he may write.
std::string shared_refusal(std::string_view what, std::string_view sharing,
                           std::string_view not_done, Use use) {
  return fmt::format(
      "{} in {}, which is not {}{}", what, sharing, not_done,
      use == Use::Believed ? "; keep it in a directory that no other user may write" : "");
}

/// Why the directory open at `directory`, which `sharing_of` says is `sharing`, is not passed
/// through to a directory in it for `use`; nothing if it is. What is believed passes
/// through no directory that another may write, sticky or not: he may have put any directory at
/// that name, one of the user's among them. A write passes through one only where it is sticky
/// and the user's or root's, so that nobody else may rename what it holds: elsewhere the
/// directory at the name is followed only as a link there is, which is not at all.
std::optional<std::string> refusal_to_enter(const Descriptor& directory, const std::string& sharing,
                                            Use use) {
  if (sharing.empty()) return std::nullopt;
  const struct stat status = directory.status();
  const bool sticky_and_kept =
      (status.st_mode & S_ISVTX) != 0 && (status.st_uid == ::geteuid() || status.st_uid == 0);
  if (use != Use::Believed && sticky_and_kept) return std::nullopt;
  return shared_refusal("a directory", sharing, not_done_through(use), use);
}

/// Whether the last part of a path, if it is a link that may be followed, is followed.
enum class LastPart { Followed, Kept };

/// Why the symbolic link of `link`, in a directory that `sharing_of` says is `sharing`, is not
/// followed to a file for `use`; nothing if it is. Whoever may write a directory, sticky or not,
/// may rename a link of the user's from any other directory of the file system that he may write to
/// a name in it, so there even the user's own are not followed. Elsewhere nobody but the user and
/// root makes a link.
std::optional<std::string> refusal_to_follow(const struct stat& link, const std::string& sharing,
                                             Use use) {
  if (!sharing.empty())
    return shared_refusal("a symbolic link", sharing, not_done_through(use), use);
  if (link.st_uid != ::geteuid() && link.st_uid != 0) {
    return fmt::format("a symbolic link of another user, {}, which is not {}",
                       user_name(link.st_uid), not_done_through(use));
  }
  return std::nullopt;
}

/// The parts of `path` between its slashes, but for empty ones and ".".
std::deque<std::string> parts_of(std::string_view path) {
  std::deque<std::string> parts;
  for (std::string_view part : split_by("/", path))
    if (!part.empty() && part != ".") parts.emplace_back(part);
  return parts;
}

/// Where `path` leads, found part by part from `from` (the working directory if negative) or the
/// root, each through the descriptor of the one before it, so that nobody can change what a part
/// that has been checked leads to. A symbolic link is followed only where `refusal_to_follow`
/// allows for `use`, at the last part only if `last` says so; another throws.
DirectoryEntry place_to_write(const std::string& path, LastPart last, int from, Use use) {
  std::deque<std::string> parts = parts_of(path);
  if (path.empty()) throw SystemError(path, ENOENT);
  if (parts.empty() || path.ends_with('/')) throw SystemError(path, EISDIR);
  const auto start_at = [from](std::string_view path) {
    const bool absolute = path.starts_with('/');
    return Descriptor(::openat(absolute || from < 0 ? AT_FDCWD : from, absolute ? "/" : ".",
                               O_PATH | O_DIRECTORY | O_CLOEXEC),
                      std::string(path));
  };
  Descriptor directory = start_at(path);
  std::string at(path.starts_with('/') ? 1 : 0, '/');  ///< the path of `directory`
  for (int links = 0;;) {
    std::string part = std::move(parts.front());
    parts.pop_front();
    std::string shown = at + part;
    const bool is_last = parts.empty();
    std::string sharing = sharing_of(directory);
    const auto place = [&] {
      return DirectoryEntry{std::move(directory), std::move(part), shown, std::move(sharing)};
    };
    if (is_last && last == LastPart::Kept) return place();
    const int fd = ::openat(directory.number(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && is_last) return place();
    Descriptor entry(fd, path);
    const struct stat status = entry.status();
    if (S_ISLNK(status.st_mode)) {
      if (++links > max_links) throw SystemError(path, ELOOP);
      if (const auto refusal = refusal_to_follow(status, sharing, use))
        throw SystemError(shown, *refusal);
      const std::string target = link_target(entry.number(), "", entry.subject());
      if (target.empty()) throw SystemError(path, ENOENT);
      std::deque<std::string> more = parts_of(target);
      if (is_last && (more.empty() || target.ends_with('/'))) throw SystemError(path, EISDIR);
      parts.insert(parts.begin(), more.begin(), more.end());
      if (target.starts_with('/')) {
        directory = start_at(target);
        at.assign(1, '/');
      }
      continue;
    }
    if (is_last) return place();
    if (!S_ISDIR(status.st_mode)) throw SystemError(path, ENOTDIR);
    if (const auto refusal = refusal_to_enter(directory, sharing, use))
      throw SystemError(shown, *refusal);
    directory = std::move(entry);
    at = std::move(shown) + '/';
  }
}

/// The refusal of the file of `status` at `place` that is not the user's own: in a shared
/// directory, another user may have made it there to read, or to change, what the run writes.
SystemError another_users_file(const DirectoryEntry& place, const struct stat& status, Use use) {
  return SystemError(place.shown, shared_refusal(fmt::format("a file of another user, {},",
                                                             user_name(status.st_uid)),
                                                 place.sharing, not_done(use), use));
}

/// Throws where what stands at `place` is no regular file, no directory and no link, such as a
/// FIFO or a socket, which an open may have refused for its kind with an error that says nothing of
/// it. `errno` stays as it was.
void require_no_odd_file(const DirectoryEntry& place) {
  const int error = errno;
  struct stat status {};
  if (::fstatat(place.directory.number(), place.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
      !S_ISDIR(status.st_mode) && !S_ISLNK(status.st_mode))
    require_regular(place.shown, status);
  errno = error;
}

/// The file at `place`, opened with `flags`, never through a link; negative with `errno` where that
/// fails, or throws where what stands there is of a kind that `require_no_odd_file` refuses. Where
/// others may write its directory, a file that has a second name there throws before anything is
/// written into it or believed, for whoever may add names could have given that name to a file of
/// the user's; so does one of another user's that is to be written into, or whose content is to be
/// believed, for he chose what it says, and any file whose content is to be believed, for he may
/// have chosen which of the user's files stands at its name. Wherever it stands, a file to be
/// believed throws unless it is the user's or root's and nobody else may write it. They are judged
/// on the open descriptor, which a rename cannot change.
int open_at(const DirectoryEntry& place, int flags, Use use, unsigned mode = 0) {
  const int fd =
      ::openat(place.directory.number(), place.name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0 && errno != ENOENT && errno != EEXIST && errno != ELOOP) require_no_odd_file(place);
  if (fd < 0 || (!place.shared() && use != Use::Believed)) return fd;
  struct stat status {};
  std::optional<SystemError> refusal;
  if (::fstat(fd, &status) != 0) {
    refusal.emplace(place.shown, errno);
  } else if (S_ISDIR(status.st_mode)) {
    return fd;
  } else if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    require_regular(place.shown, status);
  } else if (!place.shared()) {
    if (std::string sharing = sharing_of(fd, place.shown, status, "file"); !sharing.empty())
      refusal.emplace(place.shown, fmt::format("{}, which is not believed; keep it where no other "
                                               "user may write it",
                                               sharing));
  } else if (status.st_nlink != 1) {
    refusal.emplace(place.shown,
                    shared_refusal("a file with a second name", place.sharing, not_done(use), use));
  } else if (use != Use::Replaced && status.st_uid != ::geteuid()) {
    refusal = another_users_file(place, status, use);
  } else if (use == Use::Believed) {
    refusal.emplace(place.shown, shared_refusal("a file", place.sharing, not_done(use), use));
  }
  if (!refusal) return fd;
  ::close(fd);
  throw *refusal;
}

/// Opens the file that `path`, from `from`, leads to with `open`, a call of `open_at` for `use`. A
/// link that comes to its name once the place has been found fails there with ELOOP, and the place
/// is found anew.
template <typename Open>
std::pair<DirectoryEntry, int> open_where_it_leads(const std::string& path, LastPart last, int from,
                                                   Use use, Open open) {
  for (int attempt = 1;; ++attempt) {
    DirectoryEntry place = place_to_write(path, last, from, use);
    const int fd = open(place);
    if (fd < 0 && errno == ELOOP && last == LastPart::Followed && attempt < max_links) continue;
    return {std::move(place), fd};
  }
}

/// The mode that the umask gives a file made anew.
mode_t mode_from_umask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

/// Gives `file` the owner and group of the file of `model` as far as this process may, so that
/// whoever could use that file can use this one.
void give_owner(const struct stat& model, const Descriptor& file) {
  const int fd = file.number();
  if (::fchown(fd, model.st_uid, model.st_gid) != 0 && ::fchown(fd, -1, model.st_gid) != 0) {
    // Only root gives a file away, and others give it only a group of their own: the file keeps
    // this process's.
  }
}

/// Gives `file` the permissions of `mode` for its owner, its group and the others, and never a
/// set-user-ID, set-group-ID or sticky bit, which a file that is only read and written has no use
/// for, and which would let whoever may write it have it run as another. After its owner.
void give_mode(mode_t mode, const Descriptor& file) {
  if (::fchmod(file.number(), mode & 0777) != 0) throw SystemError(file.subject(), errno);
}

/// The extended attribute that holds the access control list of a file, which decides who may use
/// it where it has more entries than its mode can say.
constexpr const char* access_list_attribute = "system.posix_acl_access";

/// An entry of an access control list. In the attribute, a version of four bytes comes first, then
/// eight bytes for each entry, little-endian, sorted by tag and then by id.
struct AccessEntry {
  enum Tag : std::uint16_t {
    Owner = 0x01,
    User = 0x02,
    Group = 0x04,  ///< the file's group
    NamedGroup = 0x08,
    Mask = 0x10,  ///< what a named user or any group may do at most; the group bits of the mode
    Other = 0x20,
  };
  std::uint16_t tag;
  std::uint16_t permissions;  ///< read 4, write 2, execute 1
  std::uint32_t id = 0;       ///< of a named user or group
  bool operator==(const AccessEntry&) const = default;
};

constexpr std::uint32_t access_list_version = 2;
constexpr std::uint16_t may_read_and_write = 6;

/// The extended attribute that holds the access control list that a directory gives the files
/// made in it, in place of the umask, where it has one.
constexpr const char* default_access_attribute = "system.posix_acl_default";

/// The value of the extended attribute `name` of the file open at `file`, or nothing where it has
/// none. A descriptor opened only as a place in the tree of files (O_PATH) is read too.
std::optional<std::string> attribute(int fd, const std::string& subject, const char* name) {
  // Through the descriptor's name in /proc, which works for any descriptor, the file itself.
  const std::string path = fmt::format("/proc/self/fd/{}", fd);
  std::string value;
  ssize_t size = 0;
  do {  // again where the value grows between the two calls
    size = ::getxattr(path.c_str(), name, nullptr, 0);
    if (size < 0) break;
    value.resize(static_cast<std::size_t>(size));
    size = ::getxattr(path.c_str(), name, value.data(), value.size());
  } while (size < 0 && errno == ERANGE);
  if (size < 0 && errno != ENODATA && errno != ENOTSUP) throw SystemError(subject, errno);
  if (size < 0) return std::nullopt;
  value.resize(static_cast<std::size_t>(size));
  return value;
}

/// The entries of the access control list `list`, as an attribute of the file `subject` holds it.
std::vector<AccessEntry> entries_of(const std::string& list, const std::string& subject) {
  const auto number = [&](std::size_t at, std::size_t bytes) {
    std::uint32_t value = 0;
    for (std::size_t i = bytes; i-- > 0;)
      value = value << 8 | static_cast<unsigned char>(list[at + i]);
    return value;
  };
  const std::size_t length = list.size();
  if (length < 4 || (length - 4) % 8 != 0 || number(0, 4) != access_list_version)
    throw SystemError(subject, std::string_view("an access control list of an unknown form"));
  std::vector<AccessEntry> entries;
  for (std::size_t at = 4; at < length; at += 8) {
    entries.push_back({static_cast<std::uint16_t>(number(at, 2)),
                       static_cast<std::uint16_t>(number(at + 2, 2)), number(at + 4, 4)});
  }
  return entries;
}

/// The three entries that the permissions of `mode` say.
std::vector<AccessEntry> entries_of(mode_t mode) {
  const auto bits = [mode](int shift) { return std::uint16_t((mode >> shift) & 7); };
  return {
      {AccessEntry::Owner, bits(6)}, {AccessEntry::Group, bits(3)}, {AccessEntry::Other, bits(0)}};
}

/// The access control list of the open `file`: the entries of its attribute, or the three that its
/// mode says where it has no list.
std::vector<AccessEntry> access_of(int fd, const std::string& subject, const struct stat& status) {
  const std::optional<std::string> list = attribute(fd, subject, access_list_attribute);
  return list ? entries_of(*list, subject) : entries_of(status.st_mode);
}

std::vector<AccessEntry> access_of(const Descriptor& file, const struct stat& status) {
  return access_of(file.number(), file.subject(), status);
}

/// The access that the system gives a file that a program makes in the directory open at
/// `directory`, asking read and write for all, as a program that writes a file does: the
/// directory's default list, with its owner, mask (or group) and other entries bounded by read and
/// write, where it has one, and no umask then; else the mode that the umask gives. A file that the
/// run makes is made closed to all others, and gets this once it is whole.
std::vector<AccessEntry> access_of_new_file(const Descriptor& directory) {
  const std::optional<std::string> list =
      attribute(directory.number(), directory.subject(), default_access_attribute);
  if (!list) return entries_of(mode_from_umask());
  std::vector<AccessEntry> entries = entries_of(*list, directory.subject());
  const bool masked = std::ranges::count(entries, AccessEntry::Mask, &AccessEntry::tag) > 0;
  for (AccessEntry& entry : entries) {
    if (entry.tag == AccessEntry::Owner || entry.tag == AccessEntry::Other ||
        entry.tag == (masked ? AccessEntry::Mask : AccessEntry::Group))
      entry.permissions &= may_read_and_write;
  }
  return entries;
}

/// Whether `entries` say more than a mode can, and so are kept as a list.
bool is_list(const std::vector<AccessEntry>& entries) { return entries.size() > 3; }

/// The permissions of the mode that go with `entries`: the mask stands for the group's.
mode_t mode_of(const std::vector<AccessEntry>& entries) {
  mode_t owner = 0, group = 0, mask = 0, other = 0;
  bool masked = false;
  for (const AccessEntry& entry : entries) {
    if (entry.tag == AccessEntry::Owner) owner = entry.permissions;
    if (entry.tag == AccessEntry::Group) group = entry.permissions;
    if (entry.tag == AccessEntry::Other) other = entry.permissions;
    if (entry.tag == AccessEntry::Mask) {
      masked = true;
      mask = entry.permissions;
    }
  }
  return owner << 6 | (masked ? mask : group) << 3 | other;
}

/// The mask of `entries`: all that a named user or any group may do at most.
std::uint16_t mask_of(const std::vector<AccessEntry>& entries) {
  const auto mask = std::ranges::find(entries, AccessEntry::Mask, &AccessEntry::tag);
  return mask == entries.end() ? 7 : mask->permissions;
}

/// Who besides its owner and the user may write the file open at `fd`, of `status`, as the system
/// decides it, in words: everybody, or else its group and the named users and groups of its access
/// control list whose entries let them, never beyond its mask.
std::vector<std::string> writers_of(int fd, const std::string& subject, const struct stat& status) {
  constexpr std::uint16_t write = 2;
  const std::vector<AccessEntry> entries = access_of(fd, subject, status);
  const std::uint16_t mask = mask_of(entries);
  std::vector<std::string> writers;
  for (const AccessEntry& entry : entries) {
    const bool writes = (entry.permissions & write) != 0;
    const bool within_mask = writes && (mask & write) != 0;
    if (entry.tag == AccessEntry::Other && writes) return {"everybody"};
    if (entry.tag == AccessEntry::Group && within_mask) writers.emplace_back("its group");
    if (entry.tag == AccessEntry::User && within_mask && entry.id != ::geteuid())
      writers.push_back(fmt::format("the user {}", user_name(entry.id)));
    if (entry.tag == AccessEntry::NamedGroup && within_mask)
      writers.push_back(fmt::format("the group {}", group_name(entry.id)));
  }
  return writers;
}

/// Whether the user `uid` is a member of the group `gid`.
bool is_member(uid_t uid, gid_t gid) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) != 0 || !found) return false;
  int count = 0;
  ::getgrouplist(found->pw_name, found->pw_gid, nullptr, &count);
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
  if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) return false;
  return std::ranges::find(groups, gid) != groups.end();
}

/// How the system lets a user other than the owner and root write a file.
enum class WriteRight {
  None,
  AsUser,   ///< a named user of its list
  AsGroup,  ///< a member of its group or of a named group of its list
  AsOther,
};

/// How the user `uid`, neither root nor the owner, may write a file of `status` with the access
/// `entries`, as the system decides it: a named user by his entry, else a member of any group of
/// the list by the entries of his groups, else everybody else by the last entry, the named ones and
/// the groups never beyond the mask.
WriteRight write_right(uid_t uid, const struct stat& status,
                       const std::vector<AccessEntry>& entries) {
  constexpr std::uint16_t write = 2;
  const std::uint16_t mask = mask_of(entries);
  for (const AccessEntry& entry : entries) {
    if (entry.tag == AccessEntry::User && entry.id == uid)
      return (entry.permissions & mask & write) != 0 ? WriteRight::AsUser : WriteRight::None;
  }
  bool in_a_group = false;
  for (const AccessEntry& entry : entries) {
    if ((entry.tag == AccessEntry::Group && is_member(uid, status.st_gid)) ||
        (entry.tag == AccessEntry::NamedGroup && is_member(uid, entry.id))) {
      if ((entry.permissions & mask & write) != 0) return WriteRight::AsGroup;
      in_a_group = true;
    }
  }
  const auto other = std::ranges::find(entries, AccessEntry::Other, &AccessEntry::tag);
  if (in_a_group || other == entries.end() || (other->permissions & write) == 0)
    return WriteRight::None;
  return WriteRight::AsOther;
}

/// Whether the user `uid` may write a file of `status` with the access `entries`, or give himself
/// the right to, as its owner may.
bool may_write(uid_t uid, const struct stat& status, const std::vector<AccessEntry>& entries) {
  return uid == 0 || uid == status.st_uid || write_right(uid, status, entries) != WriteRight::None;
}

/// `entries`, which are meant for a file of `model`'s group, for a file of `status`: where it has
/// another group, that group gets nothing.
std::vector<AccessEntry> for_group_of(const struct stat& status, const struct stat& model,
                                      std::vector<AccessEntry> entries) {
  if (status.st_gid != model.st_gid) {
    for (AccessEntry& entry : entries)
      if (entry.tag == AccessEntry::Group) entry.permissions = 0;
  }
  return entries;
}

/// Gives `file` the mode of `entries`, and the entries themselves where a mode cannot say them.
/// Where it can, the list that `file` has is taken off, such as the one that the default list of
/// its directory gave it when it was made: its named users and groups would count again once the
/// mode had set its mask.
void give_access(const std::vector<AccessEntry>& entries, const Descriptor& file) {
  if (!is_list(entries)) {
    if (::fremovexattr(file.number(), access_list_attribute) != 0 && errno != ENODATA &&
        errno != ENOTSUP)
      throw SystemError(file.subject(), errno);
    return give_mode(mode_of(entries), file);
  }
  give_mode(mode_of(entries), file);
  std::string list;
  const auto append = [&list](std::uint32_t value, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i, value >>= 8) list.push_back(char(value & 0xff));
  };
  append(access_list_version, 4);
  for (const AccessEntry& entry : entries) {
    append(entry.tag, 2);
    append(entry.permissions, 2);
    append(entry.id, 4);
  }
  if (::fsetxattr(file.number(), access_list_attribute, list.data(), list.size(), 0) != 0)
    throw SystemError(file.subject(), errno);
}

}  // namespace

struct ReplacementTarget {
  std::string subject;  ///< the path that named the file, for errors
  DirectoryEntry place;
  Descriptor file;  ///< open for reading; closed where there is no file yet
  struct stat status {};
  std::vector<AccessEntry> access;  ///< of the file, where there is one
};

namespace {

void write_with(OutputFile::Opening opening, const std::string& path, std::string_view text) {
  OutputFile file(path, opening);
  file.write(text);
  file.close();
}

/// The name of a draft of `path` is that of `path`, a dot, six hexadecimal digits and this.
constexpr std::string_view draft_suffix = ".tmp";

/// The file that `path` leads to, and its place.
ReplacementTarget open_target(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer.
  auto [place, fd] = open_where_it_leads(
      path, LastPart::Followed, -1, Use::Replaced, [](const DirectoryEntry& place) {
        return open_at(place, O_RDONLY | O_NONBLOCK | O_NOCTTY, Use::Replaced);
      });
  ReplacementTarget target{.subject = path, .place = std::move(place)};
  if (fd < 0) {
    if (errno != ENOENT) throw SystemError(path, errno);
    return target;
  }
  target.file = Descriptor(fd, path);
  target.status = target.file.status();
  require_regular(path, target.status);
  target.access = access_of(target.file, target.status);
  return target;
}

/// Whether the name `name` in `directory` leads to the file of `status`, or to nothing where
/// `status` is none.
bool leads_to(int directory, const std::string& name, const struct stat* status) {
  struct stat now {};
  if (::fstatat(directory, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT && !status;
  return status && same_file(now, *status);
}

/// Whether the place of `target` still holds its file, or still nothing where it had none.
bool still_in_place(const ReplacementTarget& target) {
  return leads_to(target.place.directory.number(), target.place.name,
                  target.file.is_open() ? &target.status : nullptr);
}

/// Throws unless the process may replace the file of `target`: it may write it, and, where others
/// may write the directory, it is the user's own or one that its group lets the user write, as a
/// cache that a group shares is. Another user may have made it there, of whatever mode, to read or
/// change what is stored. A file that its owner made read-only is not replaced, even in a directory
/// where it could be.
void require_leave_to_replace(const ReplacementTarget& target) {
  if (!target.file.is_open()) return;
  // Opened anew through the descriptor, so that the system judges the same file.
  const int fd = ::open(fmt::format("/proc/self/fd/{}", target.file.number()).c_str(),
                        O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  const Descriptor check(fd, target.subject);
  const uid_t user = ::geteuid();
  if (target.place.shared() && target.status.st_uid != user &&
      write_right(user, target.status, target.access) != WriteRight::AsGroup)
    throw another_users_file(target.place, target.status, Use::Replaced);
}

/// The error of renaming over the file of `target`. In a sticky directory only the owner of a file,
/// or of the directory, may replace it.
SystemError rename_error(const ReplacementTarget& target, int error) {
  struct stat directory {};
  if (error == EPERM && target.file.is_open() && target.status.st_uid != ::geteuid() &&
      ::fstat(target.place.directory.number(), &directory) == 0 && (directory.st_mode & S_ISVTX)) {
    return SystemError(target.subject,
                       std::string_view("Operation not permitted: the directory is sticky and the "
                                        "file belongs to another user, so only its owner can "
                                        "replace it"));
  }
  return SystemError(target.subject, error);
}

/// A new file beside a file, that is to take its name, and that is removed unless it does. Its
/// errors name the file that it is to replace.
class Draft final : UnixUtil::Undoable {
 public:
  Draft(const DirectoryEntry& place, const std::string& subject) : place_(place) {
    // Held, so that no signal comes between making the file and enlisting it.
    const UnixUtil::SignalHold hold;
    // Nobody else may open it until it is whole, or he could read it, or write into the file that
    // it becomes, whatever the mode that it then gets.
    UnixUtil::NewFile draft = UnixUtil::create_unique_file(
        place.directory.number(), "", place.name + ".", draft_suffix, 0600, subject);
    name_ = std::move(draft.path);
    file_ = std::move(draft.file);
    enlist();
  }
  ~Draft() {
    const UnixUtil::SignalHold hold;
    undo();
    withdraw();
  }
  Draft(const Draft&) = delete;
  Draft& operator=(const Draft&) = delete;

  Descriptor& file() { return file_; }

  /// The draft takes the name of its place, if `still` holds there first. False, with `errno`, if
  /// the rename fails.
  bool take_place(const std::function<bool()>& still) {
    const UnixUtil::SignalHold hold;
    if (!still()) {
      throw SystemError(file_.subject(),
                        std::string_view("replaced by another process in the meantime"));
    }
    const int directory = place_.directory.number();
    if (::renameat(directory, name_.c_str(), directory, place_.name.c_str()) != 0) return false;
    name_.clear();
    withdraw();
    return true;
  }

 private:
  void undo() override {
    if (!name_.empty()) ::unlinkat(place_.directory.number(), name_.c_str(), 0);
  }

  const DirectoryEntry& place_;
  std::string name_;  ///< empty once it has taken the place
  Descriptor file_;
};

/// The draft takes the place of the target's file, with its owner, group and access as far as the
/// process may give them, or the access of a file made anew there where there was none.
void replace(const ReplacementTarget& target, std::string_view text) {
  require_leave_to_replace(target);
  Draft draft(target.place, target.subject);
  draft.file().write_all(text);
  if (target.file.is_open()) {
    give_owner(target.status, draft.file());
    const struct stat made = draft.file().status();
    if (is_list(target.access) &&
        (made.st_uid != target.status.st_uid || made.st_gid != target.status.st_gid)) {
      throw SystemError(target.subject,
                        fmt::format("a file with an access control list of {}'s, which a file of "
                                    "yours in its place would not keep",
                                    user_name(target.status.st_uid)));
    }
    give_access(for_group_of(made, target.status, target.access), draft.file());
  } else {
    give_access(access_of_new_file(target.place.directory), draft.file());
  }
  draft.file().close();
  if (!draft.take_place([&] { return still_in_place(target); })) throw rename_error(target, errno);
}

bool is_draft_of(std::string_view name, std::string_view target) {
  constexpr std::size_t digits = 6;
  if (name.size() != target.size() + 1 + digits + draft_suffix.size() ||
      !name.starts_with(target) || name[target.size()] != '.' || !name.ends_with(draft_suffix))
    return false;
  const std::string_view random = name.substr(target.size() + 1, digits);
  return std::ranges::all_of(random, [](char c) { return std::isxdigit(c) != 0; });
}

/// The name of the lock of a file named `name`.
std::string lock_name(const std::string& name) { return name + ".lock"; }

/// Removes the drafts of the file of `target`, and of its lock, that were killed before they could
/// clean up.
void remove_drafts(const ReplacementTarget& target) {
  const int directory = target.place.directory.number();
  // Listed through a descriptor opened to read, which the place's is not.
  const int listing = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  const Descriptor held(listing, target.place.shown);
  for (const std::string& name : UnixUtil::entry_names(held.number())) {
    if (is_draft_of(name, target.place.name) || is_draft_of(name, lock_name(target.place.name)))
      ::unlinkat(directory, name.c_str(), 0);
  }
}

/// The access of the lock of a file with the access `entries`: read and write for its owner and
/// for those who may write the file, nothing for the others. Whoever may open the lock can hold it
/// for as long as he likes, and the right to open it for reading is enough for that.
std::vector<AccessEntry> lock_access(std::vector<AccessEntry> entries) {
  const std::uint16_t mask = mask_of(entries);
  const auto right = [](bool writes) { return writes ? may_read_and_write : std::uint16_t(0); };
  bool any_masked = false;
  for (AccessEntry& entry : entries) {
    if (entry.tag == AccessEntry::Owner) {
      entry.permissions = may_read_and_write;
    } else if (entry.tag == AccessEntry::Other) {
      entry.permissions = right((entry.permissions & 2) != 0);
    } else if (entry.tag != AccessEntry::Mask) {
      entry.permissions = right((entry.permissions & mask & 2) != 0);
      any_masked = any_masked || entry.permissions != 0;
    }
  }
  for (AccessEntry& entry : entries)
    if (entry.tag == AccessEntry::Mask) entry.permissions = right(any_masked);
  return entries;
}

/// The access of the lock of the file of `target`, or of a file made anew beside it.
std::vector<AccessEntry> lock_access(const ReplacementTarget& target) {
  return lock_access(target.file.is_open() ? target.access
                                           : access_of_new_file(target.place.directory));
}

/// The access of a lock of `lock`'s owner and group beside the file of `target`: `lock_access`, but
/// where the lock has another group, that group gets nothing, and where it has another owner than
/// the file, that owner is named in a list, for the lock's owner class is no longer his.
std::vector<AccessEntry> lock_access(const ReplacementTarget& target, const struct stat& lock) {
  if (!target.file.is_open()) return lock_access(target);
  std::vector<AccessEntry> entries = for_group_of(lock, target.status, lock_access(target));
  const uid_t owner = target.status.st_uid;
  if (lock.st_uid == owner || !is_list(entries)) return entries;
  const auto after = std::ranges::find_if(entries, [owner](const AccessEntry& entry) {
    return entry.tag > AccessEntry::User || (entry.tag == AccessEntry::User && entry.id >= owner);
  });
  if (after != entries.end() && after->tag == AccessEntry::User && after->id == owner) {
    after->permissions = may_read_and_write;
  } else {
    entries.insert(after, {AccessEntry::User, may_read_and_write, owner});
  }
  for (AccessEntry& entry : entries)
    if (entry.tag == AccessEntry::Mask) entry.permissions = may_read_and_write;
  return entries;
}

/// Gives the lock open at `lock`, which this store made, the owner and group of the file of
/// `target` as far as the process may, and `lock_access`: a lock that root makes goes to the
/// owner of the file.
void give_lock_access(const ReplacementTarget& target, const Descriptor& lock) {
  if (target.file.is_open()) give_owner(target.status, lock);
  give_access(lock_access(target, lock.status()), lock);
}

/// Whether the lock open at `lock` has the group of the file of `target` and the access that
/// `give_lock_access` gives, as one made for the file as it is now would have.
bool fits(const Descriptor& lock, const ReplacementTarget& target) {
  if (!target.file.is_open()) return true;
  const struct stat status = lock.status();
  const std::vector<AccessEntry> wanted = lock_access(target, status);
  return status.st_gid == target.status.st_gid && (status.st_mode & 07777) == mode_of(wanted) &&
         access_of(lock, status) == wanted;
}

/// Throws unless the file of `lock`, named `shown`, is one that the lock of the file of `target`
/// may be: one made by the user or by someone who may write the file, that has one name and holds
/// nothing. Whoever may only read the file, but add names beside it, could have made a lock there
/// to hold it for ever, or put at its name a file of the user's.
void require_trusted_lock(const struct stat& lock, const ReplacementTarget& target,
                          const std::string& shown) {
  const uid_t maker = lock.st_uid;
  if (maker != ::geteuid() &&
      !(target.file.is_open() && may_write(maker, target.status, target.access))) {
    throw SystemError(shown, fmt::format("made by {}, who may not write {}, so it is not taken",
                                         user_name(maker), target.subject));
  }
  if (lock.st_nlink != 1)
    throw SystemError(shown, std::string_view("a file with a second name, which is not taken"));
  if (lock.st_size != 0)
    throw SystemError(shown, std::string_view("not empty, so it is not taken"));
}

/// The lock beside the file of `target`, made on first use, and then given the file's group and
/// `lock_access`. One that stands there is used as it is, only where `require_trusted_lock` allows:
/// it may be a file of the user's that someone else has renamed to its name.
Descriptor open_lock(const ReplacementTarget& target) {
  const std::string name = lock_name(target.place.name);
  const std::string shown = lock_name(target.place.shown);
  const int directory = target.place.directory.number();
  int fd = ::openat(directory, name.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    Descriptor lock(fd, shown);
    give_lock_access(target, lock);
    return lock;
  }
  if (errno == EEXIST) {
    fd = ::openat(directory, name.c_str(),
                  O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ELOOP)
      throw SystemError(shown, std::string_view("a symbolic link, not a regular file"));
  }
  Descriptor lock(fd, shown);
  const struct stat status = lock.status();
  require_regular(shown, status);
  require_trusted_lock(status, target, shown);
  return lock;
}

/// A lock made anew for the file of `target`, with its group and `lock_access`, held before it
/// takes the name of the lock that the process holds: the file's group or mode has changed since
/// that one was made. Those who wait for the old one find, once they hold it, that it is no longer
/// at its name. Where the directory lets no new lock take that name, nothing: the old one serves.
std::optional<Descriptor> renew_lock(const ReplacementTarget& target) {
  try {
    const DirectoryEntry place{
        .directory = Descriptor(::fcntl(target.place.directory.number(), F_DUPFD_CLOEXEC, 0),
                                target.place.shown),
        .name = lock_name(target.place.name),
        .shown = lock_name(target.place.shown),
        .sharing = target.place.sharing};
    Draft draft(place, place.shown);
    give_lock_access(target, draft.file());
    if (::flock(draft.file().number(), LOCK_EX | LOCK_NB) != 0)
      throw SystemError(place.shown, errno);
    if (!draft.take_place([] { return true; })) return std::nullopt;
    return std::move(draft.file());
  } catch (const SystemError&) {
    // The directory lets no new file take the name of the lock.
    return std::nullopt;
  }
}

/// Takes the lock open at `lock`, waiting no later than `deadline`. False if another process holds
/// it until then. Tells `waiting` once, through `told`, if it has to wait.
bool take_lock(const Descriptor& lock, Clock::time_point deadline, std::string_view waiting,
               bool& told) {
  while (::flock(lock.number(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) throw SystemError(lock.subject(), errno);
    if (Clock::now() >= deadline) return false;
    if (!std::exchange(told, true)) voice().amsg(waiting);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

/// That the lock is still held by another process after `waited`, in words.
std::string still_held(std::chrono::seconds waited) {
  if (waited.count() <= 0) return "held by another process";
  return fmt::format("still held by another process after {} second{}", waited.count(),
                     waited.count() == 1 ? "" : "s");
}

/// The refusal of a store that did not hold the lock open at `lock` after waiting `waited`.
SystemError held_too_long(const Descriptor& lock, std::chrono::seconds waited) {
  return SystemError(lock.subject(), fmt::format("{}; the lock is a file of {}", still_held(waited),
                                                 user_name(lock.status().st_uid)));
}

}  // namespace

std::string lib_name(std::string_view file) { return installed_path("../lib/", file); }

std::string qualify_helper_fn(std::string_view file) { return installed_path("", file); }

std::string extension(std::string_view file) {
  const std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) throw NotFound();
  return std::string(file.substr(dot));
}

std::string get_path(std::string_view file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string_view::npos ? "" : std::string(file.substr(0, slash + 1));
}

bool file_exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

std::string read_file(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer. It changes nothing for a regular
  // file.
  const Descriptor file = Descriptor::open(path, O_RDONLY | O_NONBLOCK);
  return file.read_regular(file.status());
}

BelievedFile read_believed_file(const std::string& path) {
  // O_NONBLOCK, for a FIFO at the name would wait for a writer.
  auto [place, fd] = open_where_it_leads(
      path, LastPart::Followed, -1, Use::Believed, [](const DirectoryEntry& place) {
        return open_at(place, O_RDONLY | O_NONBLOCK | O_NOCTTY, Use::Believed);
      });
  const Descriptor file(fd, path);
  return {file.read_regular(file.status()), std::move(place.directory)};
}

bool BelievedFile::has_beside(const std::string& name) const {
  struct stat status {};
  return ::fstatat(directory.number(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string read_stored_file(const std::string& path) {
  const ReplacementTarget target = open_target(path);
  if (!target.file.is_open()) throw SystemError(path, ENOENT);
  return target.file.read_regular(target.status);
}

std::string string_of_file(const std::string& path) {
  if (file_exists(path)) return read_file(path);
  voice().warn_unplaced("Could not read file {}; assuming empty content.", Quote(path));
  return "";
}

std::string fileLine(const std::string& path) {
  const std::string text = read_file(path);
  if (text.empty()) throw EndOfFile();
  return std::string(first_line(text));
}

OutputFile::OutputFile(const std::string& path, Opening opening, int directory) {
  const LastPart last = opening == Opening::New ? LastPart::Kept : LastPart::Followed;
  bool made_here = false;
  auto [place, fd] = open_where_it_leads(
      path, last, directory, Use::WrittenInto, [&](const DirectoryEntry& place) {
        // Nobody else may open a file that is made here until it is whole.
        const int made = open_at(place, O_WRONLY | O_CREAT | O_EXCL, Use::WrittenInto, 0600);
        made_here = made >= 0;
        if (made_here || errno != EEXIST || opening == Opening::New) return made;
        // O_NONBLOCK, for a FIFO at the name would wait for a reader.
        return open_at(place, O_WRONLY | O_NONBLOCK | O_NOCTTY, Use::WrittenInto);
      });
  file_ = Descriptor(fd, path);
  if (made_here) {
    made_in_ = std::move(place.directory);
    return;
  }
  require_regular(path, file_.status());
  if (::ftruncate(file_.number(), 0) != 0) throw SystemError(path, errno);
}

OutputFile::~OutputFile() {
  try {
    close();
  } catch (const SystemError&) {
    // Whoever needs to know calls `close`.
  }
}

void OutputFile::close() {
  if (!file_.is_open()) return;
  if (made_in_.is_open()) {
    give_access(access_of_new_file(made_in_), file_);
    made_in_.close();
  }
  file_.close();
}

void write_file(const std::string& path, std::string_view text) {
  write_with(OutputFile::Opening::Emptied, path, text);
}

void write_new_file(const std::string& path, std::string_view text) {
  write_with(OutputFile::Opening::New, path, text);
}

void replace_file(const std::string& path, std::string_view text) {
  replace(open_target(path), text);
}

FileLock::FileLock(const std::string& path, std::string_view waiting,
                   std::chrono::seconds longest_wait) {
  const Clock::time_point deadline = Clock::now() + longest_wait;
  for (bool told = false;;) {
    ReplacementTarget target = open_target(path);
    Descriptor lock = open_lock(target);
    if (!take_lock(lock, deadline, waiting, told)) throw held_too_long(lock, longest_wait);
    // Until the lock was held, another process may have replaced the file, or a link may have
    // come to name another one, or the lock may have been renewed: the lock that is held must be
    // the one beside the file as it is now.
    ReplacementTarget held = open_target(path);
    const struct stat status = lock.status();
    if (!leads_to(held.place.directory.number(), lock_name(held.place.name), &status)) {
      // Whoever may make the lock anew, again and again, keeps the store from it as a holder does.
      if (Clock::now() >= deadline) throw held_too_long(lock, longest_wait);
      continue;
    }
    if (!fits(lock, held)) {
      if (std::optional<Descriptor> renewed = renew_lock(held)) lock = std::move(*renewed);
    }
    target_ = std::make_unique<ReplacementTarget>(std::move(held));
    lock_ = std::move(lock);
    return;
  }
}

FileLock::~FileLock() = default;

std::string FileLock::read() const {
  if (!target_->file.is_open()) return "";
  if (::lseek(target_->file.number(), 0, SEEK_SET) != 0) throw SystemError(target_->subject, errno);
  return target_->file.read_regular(target_->status);
}

void FileLock::replace_file(std::string_view text) const {
  remove_drafts(*target_);
  replace(*target_, text);
}

}  // namespace vanto::Util
