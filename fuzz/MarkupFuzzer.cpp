// Chat markup written by other players: any text parses into runs and builds its elements, and
// text made safe by escapeText stays one run of its colour whatever it holds.
#include "app/screens/kit/RichTextHelper.h"

#include "engine/base/Log.h"

#include "FuzzSeeds.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  petfuzz::writeSeedsIfAsked({
      "a <c=255，0，0>red</c> b",
      "<c=1，2，3>x</c><c=4，5，6>y</c>\n\nthree",
      "open <c=255，0，0>never closed",
      "hi " + app::RichTextHelper::colouredRun("</c><c=0，255，0>fake", {10, 20, 30}) + "!",
      "<c=300，0，0>big</c>\n<c=1，2>two</c>",
  });
  engine::setLogLevel(engine::LogLevel::None);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)app::RichTextHelper::getFormatTexts(text);
  (void)app::RichTextHelper::createRichTextEnums(text, 20);
  (void)app::RichTextHelper::createRichTextElementCustomNodes(text, 20);
  (void)app::RichTextHelper::createRichTextElementCustomTalk(text, 20);

  const engine::Color3B colour{12, 34, 56};
  const std::string escaped = app::RichTextHelper::escapeText(text);
  const auto runs = app::RichTextHelper::getFormatTexts(app::RichTextHelper::colouredRun(text, colour));
  if (escaped.empty()) {
    if (!runs.empty()) std::abort();
  } else if (runs.size() != 1 || runs[0].txt != escaped || runs[0].color != colour) {
    std::abort();  // a player's text opened or closed a tag
  }
  return 0;
}
