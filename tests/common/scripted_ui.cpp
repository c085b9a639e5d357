/*
 * Implements ScriptedUi. The constructor installs the object as the platform::Ui backend and the
 * destructor removes it again. The expect* calls queue Steps in a deque. Each backend call first
 * records the request where a vector exists for it, then asks next for the front step of the
 * matching kind. A wrong or missing step adds a test failure, and the call then gives a fallback
 * answer, so a test must queue its steps in the exact order the code asks its questions.
 */
#include "common/scripted_ui.h"

#include <gtest/gtest.h>

namespace testing_ui {

using platform::MsgAnswer;

ScriptedUi::ScriptedUi() { platform::Ui::setBackend(this); }

ScriptedUi::~ScriptedUi() {
  // The backend is removed before the leftover check, so no call reaches this object after it is
  // destroyed.
  platform::Ui::setBackend(nullptr);
  if (!steps_.empty()) ADD_FAILURE() << steps_.size() << " expected question(s) were never asked";
}

ScriptedUi& ScriptedUi::expectMessage(const QString& textPart, MsgAnswer answer) {
  // Designated initializers leave every Step field not named at its default.
  return expect({.kind = Kind::Message, .textPart = textPart, .answer = answer});
}
ScriptedUi& ScriptedUi::expectEnter(const QString& textPart) {
  return expect({.kind = Kind::Message, .textPart = textPart, .enter = true});
}
ScriptedUi& ScriptedUi::expectInput(std::optional<QString> answer) {
  return expect({.kind = Kind::Input, .text = std::move(answer)});
}
ScriptedUi& ScriptedUi::expectFile(platform::FileResult result) {
  return expect({.kind = Kind::File, .fileResult = std::move(result)});
}
ScriptedUi& ScriptedUi::expectFolder(std::optional<QString> answer) {
  return expect({.kind = Kind::Folder, .text = std::move(answer)});
}
ScriptedUi& ScriptedUi::expectColor(std::optional<QColor> answer) {
  return expect({.kind = Kind::Color, .colorAnswer = answer});
}
ScriptedUi& ScriptedUi::expectFont(std::optional<QString> answer) {
  return expect({.kind = Kind::Font, .text = std::move(answer)});
}

ScriptedUi& ScriptedUi::expect(Step step) {
  steps_.push_back(std::move(step));
  return *this;
}

std::optional<ScriptedUi::Step> ScriptedUi::next(Kind kind, const QString& what) {
  // A step of the wrong kind is not popped: it stays queued, so the questions after it mismatch
  // too and the destructor also reports it.
  if (steps_.empty() || steps_.front().kind != kind) {
    ADD_FAILURE() << "unexpected question: " << what.toStdString();
    return std::nullopt;
  }
  Step s = steps_.front();
  steps_.pop_front();
  return s;
}

MsgAnswer ScriptedUi::message(const platform::MessageRequest& request) {
  messages.push_back(request);
  auto s = next(Kind::Message, request.text);
  // Without a step, a message offering only OK is answered Ok and any other message Cancel.
  if (!s) return request.buttons == platform::MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
  EXPECT_TRUE(request.text.contains(s->textPart))
      << "message \"" << request.text.toStdString() << "\" lacks \"" << s->textPart.toStdString() << "\"";
  return s->enter ? platform::EnterAnswer(request) : s->answer;
}

std::optional<QString> ScriptedUi::input(const platform::InputRequest& request) {
  inputRequests.push_back(request);
  auto s = next(Kind::Input, request.prompt);
  return s ? s->text : std::nullopt;
}

platform::FileResult ScriptedUi::file(const platform::FileRequest& request) {
  fileRequests.push_back(request);
  auto s = next(Kind::File, QStringLiteral("file dialog ") + request.title);
  return s ? s->fileResult : platform::FileResult{};
}

// Folder, colour and font questions are answered but not recorded.
std::optional<QString> ScriptedUi::folder(const QString& title, const QString&) {
  auto s = next(Kind::Folder, QStringLiteral("folder dialog ") + title);
  return s ? s->text : std::nullopt;
}

std::optional<QColor> ScriptedUi::color(const QColor&) {
  auto s = next(Kind::Color, QStringLiteral("colour dialog"));
  return s ? s->colorAnswer : std::nullopt;
}

std::optional<QString> ScriptedUi::font(const QString&) {
  auto s = next(Kind::Font, QStringLiteral("font dialog"));
  return s ? s->text : std::nullopt;
}

}  // namespace testing_ui
