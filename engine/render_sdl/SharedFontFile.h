#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A font file read once for every size and outline opened from it: each face reads through an
// SDL stream of its own, served from blocks of the file that are read from the disk the first
// time any face asks for them and kept. A large font collection is only read where its faces
// look (a few megabytes of tens), and never twice. One thread.
class SharedFontFile {
 public:
  // Nothing when the file cannot be opened.
  static std::shared_ptr<SharedFontFile> open(const std::string& path);
  ~SharedFontFile();
  SharedFontFile(const SharedFontFile&) = delete;
  SharedFontFile& operator=(const SharedFontFile&) = delete;

  // A new stream over the file, positioned at its start; closing it (SDL_RWclose, as SDL_ttf
  // does with a font opened with freesrc) lets go of this file's share.
  SDL_RWops* stream();
  std::int64_t size() const { return size_; }
  // Bytes read from the disk so far.
  std::int64_t bytesRead() const { return bytesRead_; }

 private:
  SharedFontFile(int descriptor, std::int64_t size) : descriptor_(descriptor), size_(size) {}
  // Copies `length` bytes at `offset` into `into`, reading the missing blocks; answers the count.
  std::int64_t copy(std::int64_t offset, void* into, std::int64_t length);
  const std::vector<unsigned char>* block(std::int64_t index);

  int descriptor_;
  std::int64_t size_;
  std::int64_t bytesRead_ = 0;
  std::map<std::int64_t, std::vector<unsigned char>> blocks_;
  std::weak_ptr<SharedFontFile> self_;
};

}  // namespace engine
