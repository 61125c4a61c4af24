#ifndef MODALANSWER_H
#define MODALANSWER_H

#include <functional>

class QWidget;

// Answers a modal dialog that is about to run: polls from the event loop
// (the dialog's own loop included) until a modal widget is active (of the
// class named, when one is), then hands it to answer once. Gives up silently
// after timeoutMs, so that a box that never came fails the test's own checks
// instead of hanging it.
namespace ModalAnswer {
void whenShown(std::function<void(QWidget *)> answer, int timeoutMs = 30000, const char *className = nullptr);
}

#endif // MODALANSWER_H
