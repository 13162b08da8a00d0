#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace korva::host {

// While the host pictures the screens nobody is there to answer a message box, and a box
// that waits for an answer would stop the run for ever. Installed on the application, this
// writes the text of every message box that opens to standard error and closes the box
// unanswered (an error is acknowledged; a question gets neither yes nor no), so the run goes
// on and can end reporting what went wrong.
class UnansweredBoxes : public QObject {
  public:
    // Boxes beyond this many mean the module keeps asking: the run is abandoned.
    static constexpr int kMaxBoxes = 100;

    explicit UnansweredBoxes(QObject* application);
    ~UnansweredBoxes() override;
    UnansweredBoxes(const UnansweredBoxes&) = delete;
    UnansweredBoxes& operator=(const UnansweredBoxes&) = delete;

    // The text of each box closed so far, in the order they opened.
    const QStringList& closedBoxes() const { return texts_; }
    // One line for the run's failure: how many boxes opened and the first one's text.
    QString summary() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QObject* application_;
    QStringList texts_;
};

}  // namespace korva::host
