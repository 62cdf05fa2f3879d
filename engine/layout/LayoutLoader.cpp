/*
 * Turns a layout name or a text into a node tree. A name goes through the resolver and the parser
 * to a shared document, which a Builder made for that one load turns into nodes. The Builder also
 * serves NodeBuilder as its source of nested layouts, so inner files come back through the same
 * cache and the same chain of open files. Errors travel as exceptions until the two load methods
 * turn them into an error text in a fresh result.
 */
#include "engine/layout/LayoutLoader.h"

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/layout/DesignedNode.h"
#include "engine/layout/JsonFields.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/NodeBuilder.h"
#include "engine/layout/TimelinePlayer.h"

namespace engine {

// The shared pointer from lock() ends with the return, so the raw pointer is good only while the
// tree still owns the node.
Node* LoadedLayout::node(std::string_view name) const {
  const auto it = names.find(name);
  return it == names.end() ? nullptr : it->second.lock().get();
}

// Builds one document's tree, nested documents through the loader, and keeps the chain of
// files being built so that a layout including itself is refused instead of recursing forever.
class LayoutLoader::Builder : public NestedLayoutSource {
 public:
  explicit Builder(LayoutLoader& loader) : loader_(loader) {}

  NodePtr build(const std::shared_ptr<const LayoutDocument>& document, NameMap& names,
                std::shared_ptr<TimelinePlayer>& timeline) {
    // A throw below skips the matching pop, which does no harm only because the Builder is dropped
    // with the failed load.
    chain_.push_back(document->name);
    NodeBuilder builder(*this, names, document->nodes ? &*document->nodes : nullptr);
    NodePtr root = builder.buildTree(document->root, document->name + ":" + rootName(*document));
    if (document->timeline) {
      // Needs the finished tree: the lookup searches the names buildTree has just filled in. These
      // are this file's names alone, so a timeline cannot reach nodes inside a nested layout.
      timeline = std::make_shared<TimelinePlayer>(document->timeline, *root, [&](const std::string& name) {
        const auto it = names.find(name);
        if (it != names.end()) return it->second.lock().get();
        logOnce(LogLevel::Warning, "timeline-node:" + document->name + ":" + name,
                "layout " + document->name + ": the timeline names node \"" + name + "\" that the layout lacks");
        return static_cast<Node*>(nullptr);
      });
      // For a nested layout this is the only hand-over of the player, since buildNested drops its
      // own pointer.
      setTimelineOf(*root, timeline);
    }
    chain_.pop_back();
    return root;
  }

  NodePtr buildNested(const std::string& file, const std::string& where) override {
    // The chain counts the outermost file too, so 16 files may be open at once and the 17th is
    // refused.
    if (chain_.size() >= kMaxNesting) {
      throw LayoutError(where + ": layouts nested more than " + std::to_string(kMaxNesting) + " deep");
    }
    // If a includes b and b includes a, the chain holds a and b, and the message shows "a -> b ->
    // a".
    for (const auto& open : chain_) {
      if (open != file) continue;
      std::string path;
      for (const auto& name : chain_) path += name + " -> ";
      throw LayoutError(where + ": layout \"" + file + "\" includes itself (" + path + file + ")");
    }
    const auto document = loader_.document(file);
    NameMap names;
    std::shared_ptr<TimelinePlayer> timeline;
    return build(document, names, timeline);
  }

 private:
  // simdjson's get returns an error code, so a true result means there is no "name" to read.
  static std::string rootName(const LayoutDocument& document) {
    simdjson::dom::element name;
    const auto text = document.root["name"].get(name) ? std::nullopt : textOf(name);
    return text ? std::string(*text) : std::string("root");
  }

  static constexpr std::size_t kMaxNesting = 16;

  LayoutLoader& loader_;
  std::vector<std::string> chain_;
};

LayoutLoader::LayoutLoader(Resolver resolver) : resolver_(std::move(resolver)) {}

LayoutLoader::~LayoutLoader() = default;

void LayoutLoader::setCacheEnabled(bool on) {
  cacheEnabled_ = on;
  // document() looks in the cache even when caching is off, so the old entries have to go here.
  if (!on) clearCache();
}

void LayoutLoader::clearCache() {
  cache_.clear();
  cacheOrder_.clear();
}

std::shared_ptr<const LayoutDocument> LayoutLoader::document(const std::string& name) {
  if (const auto it = cache_.find(name); it != cache_.end()) return it->second;
  const auto text = resolver_ ? resolver_(name) : std::nullopt;
  if (!text) throw LayoutError("layout \"" + name + "\" not found");
  auto document = parseLayoutDocument(*text, name);
  if (!cacheEnabled_) return document;
  // Both containers hold the same names, so they must change together. A hit does not move a name
  // back in the queue: the 65th name pushes out the one parsed first, however often it was used.
  // Trees being built from that document keep it alive through their own pointer.
  if (cache_.size() >= kCacheLimit) {
    cache_.erase(cacheOrder_.front());
    cacheOrder_.pop_front();
  }
  cache_.emplace(name, document);
  cacheOrder_.push_back(name);
  return document;
}

LoadedLayout LayoutLoader::build(const std::shared_ptr<const LayoutDocument>& document) {
  LoadedLayout out;
  Builder builder(*this);
  out.root = builder.build(document, out.names, out.timeline);
  return out;
}

LoadedLayout LayoutLoader::load(const std::string& name) {
  try {
    return build(document(name));
  } catch (const std::exception& e) {
    LoadedLayout failed;
    failed.error = e.what();
    logError("layout: " + failed.error);
    return failed;
  }
}

LoadedLayout LayoutLoader::loadFromText(std::string_view json, const std::string& name) {
  try {
    // The text skips the cache, but its name joins the chain, so a nested layout of the same name
    // is refused as including itself.
    return build(parseLayoutDocument(json, name));
  } catch (const std::exception& e) {
    LoadedLayout failed;
    failed.error = e.what();
    logError("layout: " + failed.error);
    return failed;
  }
}

LayoutLoader::Resolver folderResolver(std::string folder) {
  return [folder = std::move(folder)](const std::string& name) -> std::optional<std::string> {
    // Layout names are relative paths inside the folder.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return std::nullopt;
    std::ifstream in(folder + "/" + name + ".json", std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
}

}  // namespace engine
