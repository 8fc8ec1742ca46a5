#include "windows/ui/TResultForm.h"

#include "skin/QtText.h"
#include "skin/TCoHButton.h"
#include "skin/TCoHLabels.h"
#include "windows/ui/ResultTree.h"

#include <QCloseEvent>
#include <QTimer>

namespace vt {

namespace {

const QString WindowCaption = QStringLiteral("Results - Sustainable damage per second (dps)");
const QString TreeHint = QStringLiteral("~Double click lines to expand or collapse grid");

constexpr int HeadingTop = 23;
constexpr int HeadingHeight = 18;
const QPoint FirstShowOffset(100, 113);
constexpr int ResizeSettleMs = 50;

const QRect SelectionBorderRect(5, 23, 196, 18);
const QRect SelectionButtonRect(7, 25, 191, 13);
const QRect ScrollBarCapRect(750, 23, 16, 18);
const QRect SelectionPanelRect(5, 41, 347, 340);

TCoHBevelLabel* MakeBevel(QWidget* parent, const QRect& place, const QString& caption = {}) {
    auto* label = new TCoHBevelLabel(parent);
    label->SetAutoSize(false);
    label->SetStyle(bsRaised);
    label->SetAlignment(Qt::AlignCenter);
    label->SetCaption(caption);
    label->setGeometry(place);
    return label;
}

} // namespace

TResultForm::TResultForm(const Engine& engine, ResultSelectionFlags& selection, QWidget* mainForm)
    : TToolForm(mainForm, QStringLiteral("ResultForm"), FirstShowOffset), engine_(engine),
      selection_(selection) {
    WindowTitle(WindowCaption);

    // The border and the cap are plain lowered frames; only the headings stand raised.
    selectionBorder_ = MakeBevel(this, SelectionBorderRect);
    selectionBorder_->SetStyle(bsLowered);
    selectionBorder_->setObjectName(QStringLiteral("SelectionBorder"));
    selectionButton_ = new TCoHButton(QStringLiteral("Selection"), this);
    selectionButton_->setObjectName(QStringLiteral("SelectionButton"));
    selectionButton_->SetBorderStyle(bdSquare);
    selectionButton_->setGeometry(SelectionButtonRect);
    connect(selectionButton_, &QPushButton::clicked, this,
            [this] { selectionPanel_->setVisible(selectionPanel_->isHidden()); });

    // The cap sits under the last heading, which covers it when it widens.
    scrollBarCap_ = MakeBevel(this, ScrollBarCapRect);
    scrollBarCap_->SetStyle(bsLowered);
    scrollBarCap_->setObjectName(QStringLiteral("BevelLabel1"));
    for (int i = 1; i <= ResultHeadingCount; ++i) {
        headings_[i] =
            MakeBevel(this, QRect(0, HeadingTop, ResultColumnWidth, HeadingHeight), Q(ResultHeadings[i]));
        headings_[i]->setObjectName(QStringLiteral("Heading%1").arg(i));
    }

    tree_ = new ResultTree(this);
    tree_->setObjectName(QStringLiteral("ResultTree"));
    tree_->setGeometry(ResultTreeLeft, ResultTreeTop, ResultTreeWidth,
                       ResultFirstClientHeight - ResultTreeMargin);
    tree_->installEventFilter(this);
    connect(tree_, &ResultTree::ScrollBarShownChanged, this, [this](bool shown) { PlaceHeadings(shown); });
    PlaceHeadings(tree_->ScrollBarShown());

    MakeSelectionPanel();

    resizeTimer_ = new QTimer(this);
    resizeTimer_->setSingleShot(true);
    resizeTimer_->setInterval(ResizeSettleMs);
    connect(resizeTimer_, &QTimer::timeout, this, [this] { ResizeTimerTimer(); });

    resize(ResultClientWidth, ResultFirstClientHeight);
}

TResultForm::~TResultForm() = default;

void TResultForm::MakeSelectionPanel() {
    selectionPanel_ = new ArchetypeSelection(selection_, this);
    selectionPanel_->setObjectName(QStringLiteral("SelectionPanel"));
    selectionPanel_->setGeometry(SelectionPanelRect);
    connect(selectionPanel_, &ArchetypeSelection::Changed, this, [this] { BuildTree(); });
    selectionPanel_->hide();
}

TCoHCheckBox* TResultForm::ArchetypeBox(int entry) const {
    return selectionPanel_->Box(entry);
}

TCoHButton* TResultForm::SetAllButton(GameSide side) const {
    return selectionPanel_->SetAllButton(side);
}

TCoHButton* TResultForm::ClearAllButton(GameSide side) const {
    return selectionPanel_->ClearAllButton(side);
}

void TResultForm::SetBuildTree(std::function<void(bool forced)> buildTree) {
    buildTree_ = std::move(buildTree);
}

void TResultForm::Rebuild(bool forced) {
    std::optional<ResultTreeContent::Update> update =
        content_.Build(engine_, selection_, forced, isVisible());
    if (!update) return;
    // Nobody sees a hidden outline: a forced build fills it when the window
    // is next shown (start-up builds one for a window that may never open).
    if (!isVisible()) {
        hiddenBuild_ = std::move(update);
        return;
    }
    tree_->Apply(*update);
}

void TResultForm::SetStyle(TCoHStyle style) {
    TToolForm::SetStyle(style);
    tree_->SetLook(style);
}

void TResultForm::BuildTree() {
    if (buildTree_)
        buildTree_(false);
    else
        Rebuild(false);
}

void TResultForm::PlaceHeadings(bool scrollBarShown) {
    const ResultHeadingLayout layout = LayoutResultHeadings(scrollBarShown);
    for (int i = 1; i <= ResultHeadingCount; ++i) {
        const int width = i == ResultHeadingCount ? layout.LastHeadingWidth : ResultColumnWidth;
        headings_[i]->setGeometry(layout.HeadingLeft[i], HeadingTop, width, HeadingHeight);
    }
    selectionBorder_->resize(layout.SelectionBorderWidth, SelectionBorderRect.height());
    selectionButton_->resize(layout.SelectionButtonWidth, SelectionButtonRect.height());
    tree_->SetFirstColumnLeft(layout.FirstColumnLeft);
}

void TResultForm::FormShow(bool first) {
    if (first) {
        WindowTitle(WindowCaption);
        resize(ResultClientWidth, ResultFirstClientHeight);
        // The boxes follow the stored selection without each change rebuilding.
        selectionPanel_->ShowFlags();
    }
    if (hiddenBuild_) {
        tree_->Apply(*hiddenBuild_);
        hiddenBuild_.reset();
    }
    if (content_.TakeStale()) BuildTree();
}

void TResultForm::closeEvent(QCloseEvent* event) {
    selectionPanel_->hide();
    TToolForm::closeEvent(event);
}

void TResultForm::resizeEvent(QResizeEvent* event) {
    TToolForm::resizeEvent(event);
    const int snapped = SnapResultHeight(height());
    if (width() != ResultClientWidth || height() != snapped) {
        resize(ResultClientWidth, snapped); // comes back here at the held size
        return;
    }
    resizeTimer_->start();
}

void TResultForm::ResizeTimerTimer() {
    tree_->resize(ResultTreeWidth, height() - ResultTreeMargin);
}

void TResultForm::ResizeBottom() {
    StartBottomResize();
}

void TResultForm::ResizeCursor() {
    setCursor(Qt::SizeVerCursor);
}

bool TResultForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tree_) {
        if (event->type() == QEvent::FocusIn)
            selectionPanel_->hide();
        else if (event->type() == QEvent::Enter)
            emit StatusHint(TreeHint);
    }
    return TToolForm::eventFilter(watched, event);
}

} // namespace vt
