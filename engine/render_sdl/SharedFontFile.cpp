/*
 * Serves one font file to SDL through independent streams that share a descriptor and a cache of
 * blocks. A stream's read goes to copy, which splits the request along block boundaries and asks
 * block for each piece; block goes to the disk only on a miss. Each stream keeps just its own
 * position and a share of the file.
 */
#include "engine/render_sdl/SharedFontFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr std::int64_t kBlock = 64 * 1024;

// What one stream knows: the shared file and its own position.
struct Cursor {
  // Keeps the descriptor and the blocks alive until the stream closes, even when the caller of
  // open has let go.
  std::shared_ptr<SharedFontFile> file;
  std::int64_t position = 0;
};

Cursor& cursorOf(SDL_RWops* ops) { return *static_cast<Cursor*>(ops->hidden.unknown.data1); }

}  // namespace

std::shared_ptr<SharedFontFile> SharedFontFile::open(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) {
    ::close(descriptor);
    return nullptr;
  }
  std::shared_ptr<SharedFontFile> file(new SharedFontFile(descriptor, static_cast<std::int64_t>(info.st_size)));
  // Weak, so that the file does not keep itself alive; stream locks it to give each cursor a
  // share.
  file->self_ = file;
  return file;
}

SharedFontFile::~SharedFontFile() { ::close(descriptor_); }

const std::vector<unsigned char>* SharedFontFile::block(std::int64_t index) {
  if (auto it = blocks_.find(index); it != blocks_.end()) return &it->second;
  const std::int64_t start = index * kBlock;
  // The last block is shorter: in a file of 100000 bytes, block 1 starts at 65536 and holds 34464.
  std::vector<unsigned char> bytes(static_cast<std::size_t>(std::min(kBlock, size_ - start)));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::pread(descriptor_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(start) + static_cast<off_t>(done));
    // Nothing is stored on a failed or short read, so a later request tries the block again.
    if (got <= 0) return nullptr;
    done += static_cast<std::size_t>(got);
  }
  bytesRead_ += static_cast<std::int64_t>(bytes.size());
  return &(blocks_[index] = std::move(bytes));
}

std::int64_t SharedFontFile::copy(std::int64_t offset, void* into, std::int64_t length) {
  // A request is cut at the end of the file; one starting beyond it copies nothing.
  length = std::max<std::int64_t>(0, std::min(length, size_ - offset));
  auto* out = static_cast<unsigned char*>(into);
  std::int64_t copied = 0;
  while (copied < length) {
    const std::int64_t at = offset + copied;
    const std::vector<unsigned char>* bytes = block(at / kBlock);
    if (!bytes) break;
    // Offset 70000 is byte 4464 of block 1, so a full block gives at most 61072 bytes before the
    // loop moves on.
    const std::int64_t within = at % kBlock;
    const std::int64_t part = std::min(length - copied, static_cast<std::int64_t>(bytes->size()) - within);
    std::memcpy(out + copied, bytes->data() + within, static_cast<std::size_t>(part));
    copied += part;
  }
  return copied;
}

SDL_RWops* SharedFontFile::stream() {
  SDL_RWops* ops = SDL_AllocRW();
  if (!ops) return nullptr;
  ops->type = SDL_RWOPS_UNKNOWN;
  ops->hidden.unknown.data1 = new Cursor{self_.lock(), 0};
  ops->size = [](SDL_RWops* self) -> Sint64 { return cursorOf(self).file->size(); };
  ops->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    Cursor& cursor = cursorOf(self);
    const std::int64_t base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? cursor.position : cursor.file->size();
    const std::int64_t target = base + offset;
    // SDL_SetError answers -1 and the position stays put. A target past the end is accepted, and
    // reads there give 0.
    if (target < 0) return SDL_SetError("seek before the start of the font file");
    cursor.position = target;
    return target;
  };
  ops->read = [](SDL_RWops* self, void* into, size_t size, size_t count) -> size_t {
    Cursor& cursor = cursorOf(self);
    if (size == 0) return 0;
    const std::int64_t got = cursor.file->copy(cursor.position, into, static_cast<std::int64_t>(size * count));
    cursor.position += got;
    // Only whole items count: 10 bytes got for items of 4 answer 2, though the position has moved
    // by 10.
    return static_cast<size_t>(got) / size;
  };
  ops->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
  ops->close = [](SDL_RWops* self) -> int {
    delete &cursorOf(self);
    SDL_FreeRW(self);
    return 0;
  };
  return ops;
}

}  // namespace engine
