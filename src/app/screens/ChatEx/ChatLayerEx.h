#pragma once

#include "app/screens/kit/UILayer.h"

#include "pro_chat.pb.h"

#include <vector>

namespace app {

// The live chat window: the world tab (1) and the league tab (2), each showing the list the
// server returns when the tab is chosen; the lines the server accepts from this player are
// appended and its removal notices applied. Every line is a plain label: chat text is never
// markup here.
class ChatLayerEx : public UILayer {
 public:
  static constexpr float kRowHeight = 108;

  ChatLayerEx();

  void onEnter() override;
  void OnExit();
  void PressCheckBox(int index);
  void UpDataScroll(const std::vector<pro_chat::chat_message>* list);

  int tab() const { return _tag; }
  const std::vector<pro_chat::chat_message>& worldLines() const { return _worlddatatable; }
  const std::vector<pro_chat::chat_message>& guildLines() const { return _guilddatatable; }
  const std::vector<UiMap>& rows() const { return rows_; }

 private:
  void pressTab(int index, bool sound);
  void send();
  void sendBright(bool on);
  void setCellData(UiMap& cell, const pro_chat::chat_message& line);
  void accepted(std::vector<pro_chat::chat_message>& list, const pro_chat::chat_message& line);

  int _tag = 1;
  std::vector<pro_chat::chat_message> _worlddatatable, _guilddatatable;
  std::string _Str_insert;
  std::vector<UiMap> rows_;
};

}  // namespace app
