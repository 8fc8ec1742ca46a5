// What every tool window of the main program shares. A window derives from
// TToolForm (itself the skinned frame) and gets:
//   - its first show placed against the main window (an offset from the main
//     window's left, and from its top plus its frame height), moved inside the
//     screen's available area when that would leave part of it outside; later
//     shows keep the place the user gave it;
//   - a place above the main window (a tool window of it) and a system title
//     that is always the caption the frame shows (set it with WindowTitle);
//   - Closed when it closes, so that its Window menu entry is unticked;
//   - MouseLeftPowers when the mouse moves over it (the main window's hovered
//     power is then none), unless the window opts out;
//   - Shortcut for every key its controls leave alone, already reduced to the
//     program's Ctrl shortcuts;
//   - StatusHint for a "~" hint it wants in the main window's status line.
// FormShow runs on every show, after the placement (first: this is the first).
// The main window also calls, on every tool window:
//   - ComparisonTitles from its MenuTidy (windows that name the comparisons
//     follow their titles), ComparisonRenamed after the name box changed the
//     current one's title;
//   - GridRebuilt after every full rebuild of the grid (another archetype,
//     another comparison, a file loaded).
// Override what the window needs. The main window makes and connects its tool
// windows in one place (MainFormToolWindows.cpp: MakeToolWindow for a Window
// menu entry's name, AttachToolWindow); a new window is made there.
#pragma once

#include "skin/TCoHForm.h"
#include "windows/ShortcutKeys.h"

#include <QPoint>
#include <QRect>

namespace vt {

// Where a window meant for place goes so that it lies inside area: moved no
// further than needed, and with its top left corner inside when it is larger.
QPoint PlaceInside(const QRect& area, const QRect& place);

// The program's name of a toolkit key: plus on the main keyboard is the key
// that also carries "="; minus the key that also carries "_"; the keypad's
// plus and minus count the same.
ShortcutKey ShortcutKeyOf(int qtKey);

class TToolForm : public TCoHForm {
    Q_OBJECT

  public:
    TToolForm(QWidget* mainForm, const QString& name, QPoint firstShowOffset);

    QWidget* MainForm() const { return mainForm_; }

    virtual void ComparisonTitles(const QString& first, const QString& second) {
        (void)first;
        (void)second;
    }
    virtual void ComparisonRenamed() {}
    virtual void GridRebuilt() {}

  signals:
    void Closed();
    void MouseLeftPowers();
    void Shortcut(vt::ShortcutKey key, bool ctrl);
    void StatusHint(const QString& hint);

  protected:
    virtual void FormShow(bool first) { (void)first; }
    // The power details window keeps the hovered power while the mouse is
    // over it, so that its lock can catch the power the user came from.
    void SetClearsHover(bool on) { clearsHover_ = on; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    QWidget* mainForm_;
    QPoint firstShowOffset_;
    bool firstShow_ = true;
    bool clearsHover_ = true;
};

} // namespace vt
