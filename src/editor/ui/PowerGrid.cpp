#include "editor/ui/PowerGrid.h"

#include "editor/StatusHint.h"
#include "editor/ui/MainFormText.h"
#include "editor/ui/PictureCell.h"
#include "skin/PictureCompose.h"
#include "skin/PictureLibrary.h"
#include "skin/PicturePainting.h"
#include "skin/QtText.h"

namespace vt {

PowerGrid::PowerGrid(PictureLibrary& library, QWidget* parent) : QWidget(parent), library_(library) {
    setObjectName(QStringLiteral("PowerGrid"));
    setProperty("hint", Q(GridHint));
    setFixedSize(633, 503);
    // The blue background lies over the red one when both are shown.
    covBackground_ = new PictureCell(QStringLiteral("COVBackground"), this);
    cohBackground_ = new PictureCell(QStringLiteral("COHBackground"), this);
    for (PictureCell* background : {cohBackground_, covBackground_}) {
        background->move(1, 1);
        background->setProperty("hint", property("hint"));
        background->OnRelease = [this](PictureCell&, Qt::MouseButton button) {
            if (button == Qt::RightButton && OnBackgroundRightRelease) OnBackgroundRightRelease();
        };
        background->OnEnter = [this](PictureCell&) {
            if (OnHover) OnHover(std::nullopt);
        };
    }
    // The backgrounds are drawn when a look first shows them.
    covBackground_->hide();

    for (int g = 1; g <= ColumnCount; ++g)
        for (int n = 1; n <= PositionCount; ++n) powers_[g][n] = MakeCell(Q(PowerControlName(g, n)));
    for (int g = 1; g <= ColumnCount; ++g)
        for (int n = 1; n <= PositionCount; ++n) markers_[g][n] = MakeCell(Q(MarkerControlName(g, n)));
    for (int g = 1; g <= ColumnCount; ++g)
        for (int n = 1; n <= PositionCount; ++n)
            for (int k = 1; k <= EnhSlotCount; ++k) slots_[g][n][k] = MakeCell(Q(SlotControlName(g, n, k)));
}

PictureCell* PowerGrid::MakeCell(const QString& name) {
    auto* cell = new PictureCell(name, this);
    cell->hide();
    const std::optional<GridName> place = ParseGridName(name.toStdString());
    cell->OnPress = [this, place](PictureCell&, const QPoint& point, Qt::MouseButton button) {
        if (place && OnPress) OnPress(*place, point, button);
    };
    cell->OnRelease = [this, place](PictureCell&, Qt::MouseButton button) {
        if (place && OnRelease) OnRelease(*place, button);
    };
    cell->OnEnter = [this, place](PictureCell&) {
        if (OnHover) OnHover(place);
    };
    return cell;
}

void PowerGrid::SetLook(const GridLook& look) {
    look_ = look;
    covBackground_->setVisible(look.CoV);
    cohBackground_->setVisible(look.CoH);
    if (look.CoV && covBackground_->Key() != QStringLiteral("COV"))
        covBackground_->SetPicture(library_.picture(QStringLiteral("COVBackground")), QStringLiteral("COV"));
    if (!look.CoH) return;
    const QImage coh = library_.picture(QStringLiteral("COHBackground"));
    const QString key = QStringLiteral("COH") + QString::number(look.CoHWidth);
    if (cohBackground_->Key() == key) return;
    // The whole picture is shared with the library, not copied; only the
    // narrowed half of the mixed look is a picture of its own.
    const QSize whole = LogicalSize(coh);
    cohBackground_->SetPicture(
        look.CoHWidth >= whole.width() ? coh : LogicalCopy(coh, QRect(0, 0, look.CoHWidth, whole.height())),
        key);
}

void PowerGrid::DrawPower(int at, int g, int n, const PowerPicture& picture, const QString& caption) {
    PictureCell* cell = powers_[g][n];
    const GridPoint place = PowerPlace(at, g, n);
    cell->move(place.X, place.Y);
    cell->setVisible(picture.Shown);
    if (!picture.Shown) return;
    const QString captionName = QStringLiteral("Pwr") + QString::number(picture.PowerKey);
    if (!caption.isEmpty() && library_.Caption(captionName) != caption)
        library_.SetCaption(captionName, caption);
    const QString background = PowerBackgroundName(look_.Look);
    const QString key = PowerPictureKey(background, picture.PowerKey, picture.On);
    if (key == cell->Key()) return;
    cell->SetPicture(ComposePower(library_, background, picture.PowerKey, picture.On), key);
    cell->SetHint(QString(), key);
    ++compositions_;
}

void PowerGrid::DrawSlot(int at, int g, int n, int k, bool shown, const SlotPictureNames& names,
                         const QString& tooltip) {
    PictureCell* cell = slots_[g][n][k];
    const GridPoint place = SlotPlace(at, g, n, k);
    cell->move(place.X, place.Y);
    cell->setVisible(shown);
    if (!shown) return;
    SlotLook look{Q(names.Base), Q(names.Icon), names.Level, names.Unique, names.On};
    const QString key = SlotPictureKey(look);
    if (key != cell->Key()) {
        cell->SetPicture(ComposeSlot(library_, look), key);
        ++compositions_;
    }
    cell->SetHint(tooltip, key);
}

void PowerGrid::DrawMarker(int at, int g, int n, const MarkerPicture& marker) {
    PictureCell* cell = markers_[g][n];
    const GridPoint place = MarkerPlace(at, g, n);
    cell->move(place.X, place.Y);
    cell->setVisible(marker.Shown);
    if (!marker.Shown) return;
    const QString name = marker.Include ? QStringLiteral("IOSetOn") : QStringLiteral("IOSetOff");
    if (cell->Key() != name) cell->SetPicture(library_.picture(name), name);
    cell->SetHint(QString(), name);
}

void PowerGrid::ShowBoard(const std::vector<BoardPicture>& pictures) {
    QHash<QString, bool> wanted;
    for (const BoardPicture& picture : pictures) {
        const QString name = Q(picture.Name);
        const QString lower = name.toLower();
        wanted.insert(lower, true);
        const QString caption = Q(picture.Caption);
        if (!caption.isEmpty() && library_.Caption(name) != caption) library_.SetCaption(name, caption);
        PictureCell* cell = board_.value(lower);
        if (!cell) {
            cell = new PictureCell(name, this);
            cell->setProperty("hint", property("hint"));
            cell->setAttribute(Qt::WA_TransparentForMouseEvents);
            board_.insert(lower, cell);
            // Set captions straddle the gap between two rows and the inherent
            // titles sit in an empty row: they lie over the powers, and let the
            // mouse through to them.
            cell->raise();
        }
        // A picture is loaded again only under another name.
        if (cell->Key() != lower) cell->SetPicture(library_.picture(name), lower);
        cell->move(picture.X, picture.Y);
        cell->show();
    }
    for (auto it = board_.begin(); it != board_.end(); ++it)
        if (!wanted.contains(it.key())) it.value()->hide();
}

} // namespace vt
