#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class TimelinePlayer;
struct LayoutDocument;

// A built layout: the root, its named nodes and its timeline. On failure `root` is null and
// `error` says why.
struct LoadedLayout {
  NodePtr root;
  // Names of the layout file's own nodes (not those inside nested layouts); the first node
  // of a name wins. The tree owns the nodes: an entry goes empty when its node is destroyed.
  std::map<std::string, std::weak_ptr<Node>, std::less<>> names;
  std::shared_ptr<TimelinePlayer> timeline;
  std::string error;

  bool ok() const { return root != nullptr; }
  // A named node, or null; never throws.
  Node* node(std::string_view name) const;
  template <class T> T* nodeAs(std::string_view name) const { return dynamic_cast<T*>(node(name)); }
};

// Builds node trees from layout files (format: engine/layout/FORMAT.md).
//
// Files are found by name through the resolver, which returns a file's text (or nothing);
// plug the file utilities' search paths in there. Recently parsed files are cached by name, so
// building a layout again costs only the tree; trees are always built anew.
class LayoutLoader {
 public:
  using Resolver = std::function<std::optional<std::string>(const std::string& name)>;

  explicit LayoutLoader(Resolver resolver);
  ~LayoutLoader();

  LoadedLayout load(const std::string& name);
  // Builds from text; nested layouts are still found through the resolver.
  LoadedLayout loadFromText(std::string_view json, const std::string& name = "(text)");

  void setCacheEnabled(bool on);
  void clearCache();

 private:
  class Builder;
  std::shared_ptr<const LayoutDocument> document(const std::string& name);
  LoadedLayout build(const std::shared_ptr<const LayoutDocument>& document);

  // Parsed files kept at most; the oldest goes first.
  static constexpr std::size_t kCacheLimit = 64;

  Resolver resolver_;
  bool cacheEnabled_ = true;
  std::map<std::string, std::shared_ptr<const LayoutDocument>, std::less<>> cache_;
  std::deque<std::string> cacheOrder_;
};

// A resolver reading "<folder>/<name>.json" from disk (tests and tools).
LayoutLoader::Resolver folderResolver(std::string folder);

}  // namespace engine
