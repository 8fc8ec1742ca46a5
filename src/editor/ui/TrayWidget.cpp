#include "editor/ui/TrayWidget.h"

#include "editor/StatusHint.h"
#include "editor/ui/PictureCell.h"
#include "skin/PictureCompose.h"
#include "skin/PictureLibrary.h"
#include "skin/QtText.h"
#include "skin/TCoHButton.h"
#include "skin/TCoHSpinEdit.h"

#include <QComboBox>

namespace vt {

namespace {

constexpr int IconStep = 27;
constexpr int PanelX = 206;

// Level icons: +0 the tall one at the left, +1..+3 above, -1..-3 below.
QPoint LevelIconPlace(int n) {
    if (n == TrayLevelOffset) return {0, 0};
    const int step = n > TrayLevelOffset ? n - TrayLevelOffset : TrayLevelOffset - n;
    return {30 + 24 * (step - 1), n > TrayLevelOffset ? 0 : 24};
}

} // namespace

TrayWidget::TrayWidget(PictureLibrary& library, QWidget* parent) : QWidget(parent), library_(library) {
    setObjectName(QStringLiteral("Tray"));
    setFixedSize(632, 70);
    setProperty("hint", Q(TrayHint));

    for (int n = 1; n <= EnhClassCount; ++n) {
        classIcons_[n] = MakeIcon(QStringLiteral("EnhType%1").arg(n), this, TrayRow::Class, n);
        classIcons_[n]->move(6 + IconStep * (n - 1), 5);
    }
    for (int n = 1; n <= 5; ++n) {
        gradeIcons_[n] = MakeIcon(QStringLiteral("EnhPower%1").arg(n), this, TrayRow::Grade, n);
        gradeIcons_[n]->move(6 + IconStep * (n - 1), 38);
    }
    gradeSetAll_ = new TCoHButton(QStringLiteral("Set All"), this);
    gradeSetAll_->setObjectName(QStringLiteral("EnhPowerSetAll"));
    gradeSetAll_->setGeometry(143, 41, 54, 20);
    connect(gradeSetAll_, &QPushButton::clicked, this, [this] {
        if (Handlers.GradeSetAll) Handlers.GradeSetAll();
    });

    standardPanel_ = new QWidget(this);
    standardPanel_->setGeometry(PanelX, 8, 180, 50);
    standardPanel_->setProperty("hint", property("hint"));
    for (int n = 1; n <= TrayLevelCount; ++n) {
        levelIcons_[n] = MakeIcon(QStringLiteral("EnhLevel%1").arg(n), standardPanel_, TrayRow::Level, n);
        levelIcons_[n]->move(LevelIconPlace(n));
    }
    levelSetAll_ = new TCoHButton(QStringLiteral("Set All"), standardPanel_);
    levelSetAll_->setObjectName(QStringLiteral("EnhLevelSetAll"));
    levelSetAll_->setGeometry(106, 14, 54, 20);
    connect(levelSetAll_, &QPushButton::clicked, this, [this] {
        if (Handlers.LevelSetAll) Handlers.LevelSetAll();
    });

    setPanel_ = new QWidget(this);
    setPanel_->setGeometry(PanelX, 0, 420, 70);
    setPanel_->setProperty("hint", property("hint"));
    setArea_ = new QWidget(setPanel_);
    setArea_->setGeometry(0, 3, PanelLeft + SetsPerRow * PanelColumnWidth + 4 + PanelColumnWidth,
                          PanelRowHeight);
    setContent_ = new QWidget(setArea_);
    setContent_->setGeometry(0, 0, setArea_->width(), PanelRowHeight * 3);
    for (int i = 1; i <= SetPlaces; ++i) {
        setIcons_[i] = new PictureCell(QStringLiteral("SetEnh%1").arg(i), setContent_);
        setIcons_[i]->hide();
        setIcons_[i]->OnRelease = [this, i](PictureCell&, Qt::MouseButton button) {
            if (button == Qt::LeftButton && Handlers.SetClick) Handlers.SetClick(setTags_[i]);
        };
    }
    // The skin's spin buttons; held, they keep scrolling.
    upArrow_ = new TCoHTimerSpeedButton(setPanel_);
    upArrow_->setObjectName(QStringLiteral("EnhUp"));
    upArrow_->SetGlyph(library_.picture(QStringLiteral("CoHUp")));
    upArrow_->setGeometry(setArea_->width() + 2, 3, 16, 15);
    downArrow_ = new TCoHTimerSpeedButton(setPanel_);
    downArrow_->setObjectName(QStringLiteral("EnhDown"));
    downArrow_->SetGlyph(library_.picture(QStringLiteral("CoHDown")));
    downArrow_->setGeometry(setArea_->width() + 2, 19, 16, 15);
    for (TCoHTimerSpeedButton* arrow : {upArrow_, downArrow_}) arrow->hide();
    connect(upArrow_, &QAbstractButton::clicked, this, [this] {
        if (Handlers.UpClick) Handlers.UpClick();
    });
    connect(downArrow_, &QAbstractButton::clicked, this, [this] {
        if (Handlers.DownClick) Handlers.DownClick();
    });
    optionList_ = new QComboBox(setPanel_);
    optionList_->setObjectName(QStringLiteral("EnhOption"));
    optionList_->setGeometry(0, 42, 300, 22);
    connect(optionList_, &QComboBox::activated, this, [this](int row) {
        if (Handlers.OptionChange) Handlers.OptionChange(row);
    });
    levelList_ = new QComboBox(setPanel_);
    levelList_->setObjectName(QStringLiteral("EnhLevel"));
    levelList_->setGeometry(306, 42, 56, 22);
    levelList_->addItems({"+3", "+2", "+1", "+0", "-1", "-2", "-3"});
    connect(levelList_, &QComboBox::activated, this, [this](int item) {
        if (Handlers.LevelChange) Handlers.LevelChange(item);
    });
    setPanel_->hide();
}

PictureCell* TrayWidget::MakeIcon(const QString& name, QWidget* parent, TrayRow row, int n) {
    auto* cell = new PictureCell(name, parent);
    cell->setToolTip(Q(TrayIconHint(row, n)).section(QLatin1Char('|'), 0, 0));
    cell->setProperty("hint", Q(TrayIconHint(row, n)));
    cell->OnRelease = [this, row, n](PictureCell&, Qt::MouseButton button) {
        if (button == Qt::LeftButton && Handlers.IconClick) Handlers.IconClick(row, n);
    };
    return cell;
}

PictureCell* TrayWidget::Icon(TrayRow row, int n) const {
    switch (row) {
    case TrayRow::Class:
        return n >= 1 && n <= EnhClassCount ? classIcons_[n] : nullptr;
    case TrayRow::Grade:
        return n >= 1 && n <= 5 ? gradeIcons_[n] : nullptr;
    case TrayRow::Level:
        return n >= 1 && n <= TrayLevelCount ? levelIcons_[n] : nullptr;
    }
    return nullptr;
}

void TrayWidget::DrawIcon(TrayRow row, int n, const TrayIconPicture& picture) {
    PictureCell* cell = Icon(row, n);
    if (!cell) return;
    const QString frame = QString::fromStdString(picture.Frame);
    const QString symbol = QString::fromStdString(picture.Picture);
    const QString key = frame + symbol;
    if (key == cell->Key()) return;
    cell->SetPicture(
        frame.isEmpty() ? library_.picture(symbol) : ComposeOverlay(library_, frame, symbol, {4, 4}), key);
    cell->show();
}

void TrayWidget::ShowSetPanel(bool setPanel) {
    setPanel_->setVisible(setPanel);
    standardPanel_->setVisible(!setPanel);
    gradeSetAll_->setVisible(!setPanel);
}

bool TrayWidget::SetPanelShown() const {
    return !setPanel_->isHidden();
}

void TrayWidget::SelectLevelItem(int item) {
    const QSignalBlocker block(levelList_);
    levelList_->setCurrentIndex(item);
}

void TrayWidget::FillOptionList(const std::vector<std::string>& rows) {
    const QSignalBlocker block(optionList_);
    optionList_->clear();
    for (const std::string& row : rows) optionList_->addItem(QString::fromStdString(row));
}

void TrayWidget::SelectOptionRow(int row) {
    const QSignalBlocker block(optionList_);
    optionList_->setCurrentIndex(row);
}

void TrayWidget::DrawSetPanel(const SetPanel& panel) {
    for (int i = 1; i <= SetPlaces; ++i) {
        const SetIcon& icon = panel.Icons[i];
        PictureCell* cell = setIcons_[i];
        setTags_[i] = icon.Set;
        cell->setVisible(icon.Shown);
        if (!icon.Shown) continue;
        const QString frame = QString::fromStdString(SelectionFrame(icon.Chosen));
        const QString symbol = QString::fromStdString(icon.Picture);
        if (cell->Key() != frame + symbol)
            cell->SetPicture(ComposeOverlay(library_, frame, symbol, {4, 4}), frame + symbol);
        cell->SetHint(QString::fromStdString(icon.Tooltip), frame + symbol);
        cell->move(icon.X, icon.Y);
    }
    setContent_->move(0, -panel.ScrollPosition);
    optionList_->setVisible(panel.ListsShown);
    levelList_->setVisible(panel.ListsShown);
    // Each arrow only while there is somewhere to scroll to.
    upArrow_->setVisible(panel.UpArrow);
    downArrow_->setVisible(panel.DownArrow);
}

void TrayWidget::FocusOptionList() {
    if (optionList_->isVisible() && optionList_->isEnabled()) optionList_->setFocus();
}

} // namespace vt
