/*
 * Sends back presses to several escape detectors and checks that one of them answers. Detector
 * creates one whose listener writes its name down, and Press feeds a single press, runs one frame
 * and returns the names heard. The tests then switch detectors on and off, between presses and
 * from inside an answer.
 */
#include "game/toolkit/escape_detector.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace hh::game {
namespace {

class EscapeDetectorTest : public ::testing::Test {
 protected:
  EscapeDetector* Detector(const std::string& name, int order) {
    // Built inactive so the order is in before it is enabled, as scene data would have it.
    Object* o = Object::Create(name);
    o->SetActive(false);
    auto* d = o->AddComponent<EscapeDetector>();
    d->invokeOrder = order;
    o->SetActive(true);
    d->onEscape.AddListener([this, name] { heard.push_back(name); });
    return d;
  }
  // The list is cleared first, so the result holds the answers to this press alone.
  std::vector<std::string> Press() {
    heard.clear();
    Input::FeedBack();
    engine.Step(1.0f / 60);
    return heard;
  }
  Engine engine;
  std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(EscapeDetectorTest, OnlyTheHighestOrderAndAmongEqualsTheLatestEnabledAnswers) {
  Detector("menu", 0);
  EscapeDetector* popup = Detector("popup", 10);
  EscapeDetector* second = Detector("second popup", 10);
  EXPECT_EQ(Press(), Heard{"second popup"});
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Press(), Heard{"popup"});
  second->gameObject()->SetActive(true);  // enabled again: the latest among equals
  EXPECT_EQ(Press(), Heard{"second popup"});
  popup->gameObject()->SetActive(false);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Press(), Heard{"menu"});
  heard.clear();
  // This frame has no FeedBack before it, so the last press must not carry over.
  engine.Step(1.0f / 60);
  EXPECT_EQ(heard, Heard{}) << "no press, no answer";
}

TEST_F(EscapeDetectorTest, AnAnswerThatClosesOrOpensDetectorsUsesUpThePress) {
  EscapeDetector* menu = Detector("menu", 0);
  EscapeDetector* popup = Detector("popup", 5);
  // Closing the popup leaves the menu on top while the press is still being handled, yet the menu
  // must wait for the next one.
  popup->onEscape.AddListener([popup] { popup->gameObject()->SetActive(false); });
  EscapeDetector* opened = nullptr;
  // The new detector's order of 9 beats the menu's 0, but it was opened during the press and must
  // not answer it.
  menu->onEscape.AddListener([this, &opened] { opened = Detector("opened", 9); });
  EXPECT_EQ(Press(), Heard{"popup"});
  EXPECT_EQ(Press(), Heard{"menu"});
  EXPECT_EQ(Press(), Heard{"opened"});
  ASSERT_TRUE(opened);
  Destroy(opened->gameObject());
  engine.Step(1.0f / 60);
  // The popup left the list when it was disabled and the opened one when it was destroyed, so no
  // dead pointer stays behind.
  EXPECT_EQ(EscapeDetector::escapers(), std::vector<EscapeDetector*>{menu});
}

}  // namespace
}  // namespace hh::game
