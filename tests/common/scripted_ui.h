#pragma once
// A Ui backend for tests: answers the questions a test expects, in order, and
// fails the test on any question it did not expect. Installed for the lifetime
// of the object.
#include <deque>
#include <optional>
#include <vector>

#include "platform/ui.h"

namespace testing_ui {

class ScriptedUi : public platform::UiBackend {
 public:
  ScriptedUi();
  ~ScriptedUi() override;  // fails when an expected question was never asked

  // The next message must contain textPart; it is answered with answer.
  ScriptedUi& expectMessage(const QString& textPart, platform::MsgAnswer answer = platform::MsgAnswer::Ok);
  // The same, answered as Enter answers it: by the message's default button.
  ScriptedUi& expectEnter(const QString& textPart);
  ScriptedUi& expectInput(std::optional<QString> answer);
  ScriptedUi& expectFile(platform::FileResult result);
  ScriptedUi& expectFolder(std::optional<QString> answer);
  ScriptedUi& expectColor(std::optional<QColor> answer);
  ScriptedUi& expectFont(std::optional<QString> answer);

  // Everything asked so far, in order.
  std::vector<platform::MessageRequest> messages;
  std::vector<platform::FileRequest> fileRequests;
  std::vector<platform::InputRequest> inputRequests;

  platform::MsgAnswer message(const platform::MessageRequest& request) override;
  std::optional<QString> input(const platform::InputRequest& request) override;
  platform::FileResult file(const platform::FileRequest& request) override;
  std::optional<QString> folder(const QString& title, const QString& startFolder) override;
  std::optional<QColor> color(const QColor& initial) override;
  std::optional<QString> font(const QString& initialFamily) override;

 private:
  enum class Kind { Message, Input, File, Folder, Color, Font };
  struct Step {
    Kind kind = Kind::Message;
    QString textPart{};
    platform::MsgAnswer answer = platform::MsgAnswer::Ok;
    bool enter = false;  // answered by Enter instead of answer
    std::optional<QString> text{};
    platform::FileResult fileResult{};
    std::optional<QColor> colorAnswer{};
  };
  ScriptedUi& expect(Step step);
  std::optional<Step> next(Kind kind, const QString& what);
  std::deque<Step> steps_;
};

// Answers every message with OK and keeps it in `messages`: for seeded runs
// over damaged input, where which messages come cannot be told beforehand.
// Any other question still fails the test.
class AnyMessageUi : public ScriptedUi {
 public:
  platform::MsgAnswer message(const platform::MessageRequest& request) override {
    messages.push_back(request);
    return platform::MsgAnswer::Ok;
  }
};

}  // namespace testing_ui
