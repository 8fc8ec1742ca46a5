// The power grid: the board of the archetype on screen with its 27 powers,
// 162 slots and 27 set markers. It composes and places pictures; what they
// show comes from the build editor through the main window.
#pragma once

#include "editor/BuildPictures.h"
#include "editor/GridBoard.h"
#include "editor/GridNames.h"
#include "model/Records.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace vt {

class PictureCell;
class PictureLibrary;

class PowerGrid : public QWidget {
  public:
    PowerGrid(PictureLibrary& library, QWidget* parent);

    void SetLook(const GridLook& look);
    const GridLook& Look() const { return look_; }

    // caption: the power's name for its caption picture.
    void DrawPower(int at, int column, int position, const PowerPicture& picture, const QString& caption);
    void DrawSlot(int at, int column, int position, int slot, bool shown, const SlotPictureNames& names,
                  const QString& tooltip);
    void DrawMarker(int at, int column, int position, const MarkerPicture& marker);
    // Shows exactly these board pictures (titles, column pictures, captions).
    void ShowBoard(const std::vector<BoardPicture>& pictures);

    PictureCell* Power(int column, int position) const { return powers_[column][position]; }
    PictureCell* Slot(int column, int position, int slot) const { return slots_[column][position][slot]; }
    PictureCell* Marker(int column, int position) const { return markers_[column][position]; }
    PictureCell* BoardCell(const QString& name) const { return board_.value(name.toLower()); }
    // How many power and slot pictures were composed, for the drawing keys.
    int Compositions() const { return compositions_; }

    std::function<void(const GridName& at, const QPoint& point, Qt::MouseButton button)> OnPress;
    std::function<void(const GridName& at, Qt::MouseButton button)> OnRelease;
    // A right button released over the board's background.
    std::function<void()> OnBackgroundRightRelease;
    // The pointer is over a grid picture (its place), or elsewhere (nothing).
    std::function<void(std::optional<GridName> at)> OnHover;

  private:
    PictureCell* MakeCell(const QString& name);

    PictureLibrary& library_;
    GridLook look_;
    PictureCell* cohBackground_;
    PictureCell* covBackground_;
    OneBased<OneBased<PictureCell*, PositionCount>, ColumnCount> powers_{};
    OneBased<OneBased<OneBased<PictureCell*, EnhSlotCount>, PositionCount>, ColumnCount> slots_{};
    OneBased<OneBased<PictureCell*, PositionCount>, ColumnCount> markers_{};
    QHash<QString, PictureCell*> board_; // lower-case name
    int compositions_ = 0;
};

} // namespace vt
