#pragma once

#include "engine/base/Log.h"
#include "packages/net/NetBase.h"

#include <functional>
#include <string>

namespace packages::net {

// Wraps a handler that takes the generated class of its message, so that a controller can
// write `typed<pro_hero::SHerosData>([](const pro_hero::SHerosData* msg) {...})`; the handler
// names T's message, and a registration for a command of another message refuses it. An absent
// body arrives as nullptr. A message decoded from newer downloaded descriptors (the same message
// name, not the generated class) is re-read into the generated class; fields this build does
// not know are kept unknown.
template <class T>
NetBase::Handler typed(std::function<void(const T* msg)> handler) {
  return NetBase::Handler(
      [handler = std::move(handler)](const google::protobuf::Message* msg) {
        if (!msg) return handler(nullptr);
        if (const T* exact = dynamic_cast<const T*>(msg)) return handler(exact);
        T copy;
        if (msg->GetDescriptor()->full_name() != T::descriptor()->full_name() ||
            !copy.ParseFromString(msg->SerializeAsString())) {
          engine::logError("cannot read " + msg->GetTypeName() + " as " + copy.GetTypeName());
          return;
        }
        handler(&copy);
      },
      std::string(T::descriptor()->full_name()));
}

}  // namespace packages::net
