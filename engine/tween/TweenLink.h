#pragma once
// A hidden component that tweens put on their target node: its liveness flag turns false
// when the node (and so this component) is destroyed, which stops the node's tweens.
#include <memory>

#include "engine/scene/Component.h"

namespace engine {

class TweenLink : public Component {
  public:
    TweenLink() : alive_(std::make_shared<bool>(true)) {}
    ~TweenLink() override { *alive_ = false; }

    std::shared_ptr<const bool> alive() const { return alive_; }

    // The node's link, added on first use.
    static std::shared_ptr<const bool> For(Node* node);

  private:
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
