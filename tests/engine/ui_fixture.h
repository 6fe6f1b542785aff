#pragma once
// Shared set-up of the UI tests: a fresh scene with one canvas on a 1080x1920 screen (one
// screen pixel per canvas pixel) and helpers to build nodes and to tap through the real
// input path.
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace uitest {

class UITest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Scene::Reset();
        engine::Input::Reset();
        engine::Input::SetScreenSize(1080, 1920);
        engine::EventSystem::Get().Reset();
        base::Log::SetEcho(false);
        base::Log::Clear();
        root = engine::RectTransform::CreateNode("Canvas");
        canvas = root->AddComponent<engine::Canvas>();
        canvas->UpdateLayout();
    }
    void TearDown() override {
        engine::EventSystem::Get().Reset();
        engine::Scene::Reset();
        engine::Input::Reset();
    }

    // A node at canvas position (x, y) of its lower-left corner, with size (w, h), under
    // parent (the canvas when null); anchors at the parent's lower-left corner.
    engine::Node* Box(const char* name, float x, float y, float w, float h,
                      engine::Node* parent = nullptr) {
        engine::Node* n = engine::RectTransform::CreateNode(name, parent ? parent : root);
        engine::RectTransform* r = n->rect();
        r->anchorMin = r->anchorMax = {0, 0};
        r->pivot = {0, 0};
        r->SetSizeDelta({w, h});
        r->SetAnchoredPosition({x, y});
        return n;
    }
    engine::Button* MakeButton(const char* name, float x, float y, float w, float h,
                               engine::Node* parent = nullptr) {
        engine::Node* n = Box(name, x, y, w, h, parent);
        auto* img = n->AddComponent<engine::UIImage>();
        auto* b = n->AddComponent<engine::Button>();
        b->targetGraphic = img;
        return b;
    }

    // Screen point (top-left origin) of a canvas point (lower-left origin).
    glm::vec2 Screen(float cx, float cy) const { return canvas->CanvasToScreen({cx, cy}); }

    // A frame without pointer events.
    void Frame() {
        engine::Input::BeginFrame();
        engine::EventSystem::Get().Process();
    }
    void Down(glm::vec2 screen) {
        engine::Input::BeginFrame();
        engine::Input::PointerDown(screen);
        engine::EventSystem::Get().Process();
    }
    void Move(glm::vec2 screen) {
        engine::Input::BeginFrame();
        engine::Input::PointerMove(screen);
        engine::EventSystem::Get().Process();
    }
    void Up(glm::vec2 screen) {
        engine::Input::BeginFrame();
        engine::Input::PointerUp(screen);
        engine::EventSystem::Get().Process();
    }
    void Tap(glm::vec2 screen) {
        Down(screen);
        Up(screen);
    }

    engine::Node* root = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
