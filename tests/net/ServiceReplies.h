#pragma once

#include <google/protobuf/message.h>

#include <cstdint>

namespace nettest {

// Hands `msg` to one of the local server's services as the game link would and gives back the
// last message of class Reply it sent (an empty one when it sent none).
template <class Reply, class Service>
Reply askService(Service& service, std::uint32_t cmd, const google::protobuf::Message& msg) {
  Reply reply;
  service.handle(cmd, msg.SerializeAsString(), [&](std::uint32_t, const google::protobuf::Message* m) {
    if (m && m->GetDescriptor() == Reply::descriptor()) reply.CopyFrom(*m);
  });
  return reply;
}

}  // namespace nettest
