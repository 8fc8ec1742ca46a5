#include "windows/ui/charts/TChartForm.h"

#include "skin/QtText.h"

#include "model/Tables.h"
#include "skin/Fonts.h"
#include "skin/TCoHButton.h"
#include "skin/TCoHCheckBox.h"
#include "skin/TCoHGroupBox.h"
#include "skin/TCoHLabels.h"
#include "windows/ChartSeries.h"
#include "windows/ui/charts/ChartView.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>

namespace vt {

namespace {

const QString WindowCaption = QStringLiteral("Charts");

constexpr int ClientWidth = 626;
constexpr int ClientHeight = 604;
const QPoint FirstShowOffset(306, 23);

const QRect ChartRect(2, 15, 622, 425);
const QRect Chart3DButtonRect(12, 32, 26, 16);
const QRect SelectionBoxRect(6, 442, 235, 157);
const QRect RightBoxRect(244, 442, 375, 157);
const QRect SetAllRect(472, 447, 68, 18);
const QRect ClearAllRect(544, 447, 66, 18);

// Inside the selection box.
constexpr int ListLeft = 8;
constexpr int ListWidth = 219;
constexpr int ListHeight = 21;
constexpr int FirstListTop = 20;
constexpr int ListStep = 26;
constexpr int LabelWidth = 68;

// Inside the archetype boxes: the radio pair, then two columns of seven.
const QRect RadioRect[2] = {QRect(8, 6, 48, 17), QRect(58, 6, 48, 17)};
constexpr int ArchetypeColumnLeft[2] = {8, 190};
constexpr int ArchetypeColumnWidth = 178;
constexpr int ArchetypeRows = 7;
constexpr int FirstBoxTop = 28;
constexpr int BoxStep = 18;
constexpr int BoxHeight = 17;

// Inside the damage box: three columns of three.
constexpr int DamageColumnLeft[3] = {8, 130, 252};
constexpr int DamageColumnWidth = 118;
constexpr int FirstDamageTop = 34;
constexpr int DamageStep = 22;

template <std::size_t N> QStringList Items(const std::array<std::string_view, N>& texts) {
    QStringList items;
    for (std::string_view text : texts) items << Q(text);
    return items;
}

QColor GradientEndOf(TCoHStyle style) {
    switch (style) {
    case clCoV:
        return {176, 0, 0};
    case clCoX:
        return {0, 176, 0};
    default:
        return {0, 0, 176};
    }
}

ChartPictureTarget AskForPictureFile() {
    static QString folder = [] {
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        return QDir(pictures).exists() ? pictures : QDir::homePath();
    }();
    QStringList filters;
    for (std::string_view filter : ChartPictureFilters) filters << Q(filter);
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("Save Chart As"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectFile(QStringLiteral("Chart.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    folder = dialog.directory().absolutePath();
    const auto kind =
        static_cast<ChartPictureKind>(std::max<qsizetype>(filters.indexOf(dialog.selectedNameFilter()), 0));
    return PictureTarget(dialog.selectedFiles().first().toStdString(), kind);
}

bool WritePng(const QImage& picture, const QString& path) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") && file.commit();
}

} // namespace

TChartForm::TChartForm(const Workspace& ws, const Engine& engine, ChartChoices choices, QWidget* mainForm)
    : ChartWindow(mainForm, QStringLiteral("ChartForm"), FirstShowOffset), ws_(ws), engine_(engine),
      choices_(choices) {
    WindowTitle(WindowCaption);
    services_.SaveFile = AskForPictureFile;

    chart_ = new ChartView(this);
    chart_->setObjectName(QStringLiteral("Chart1"));
    chart_->setGeometry(ChartRect);
    // The chart lies under the title strip and the upper corners: they are
    // painted again over it.
    chart_->AfterDraw = [this](QPainter& painter) {
        painter.save();
        painter.translate(-chart_->pos());
        PaintTitleStrip(painter);
        painter.restore();
    };
    connect(chart_, &ChartView::SeriesClicked, this, [this](int series) { SeriesClick(series); });

    chartMenu_ = new QMenu(this);
    chartMenu_->setObjectName(QStringLiteral("ChartMenu"));
    QAction* save = chartMenu_->addAction(QStringLiteral("Save Chart As\u2026"));
    save->setObjectName(QStringLiteral("SaveChartAs"));
    connect(save, &QAction::triggered, this, [this] { SaveChartClick(); });
    QAction* copy = chartMenu_->addAction(QStringLiteral("Copy Chart"));
    copy->setObjectName(QStringLiteral("CopyChart"));
    connect(copy, &QAction::triggered, this, [this] { CopyChartClick(); });
    chart_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(chart_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { chartMenu_->popup(chart_->mapToGlobal(at)); });

    chart3DButton_ = new TCoHButton(QStringLiteral("3D"), this);
    chart3DButton_->setObjectName(QStringLiteral("Chart3DButton"));
    chart3DButton_->SetBorderStyle(bdSquare);
    chart3DButton_->setCheckable(true);
    chart3DButton_->setGeometry(Chart3DButtonRect);
    connect(chart3DButton_, &QAbstractButton::toggled, this, [this](bool down) { chart_->SetDepth(down); });

    MakeSelectionBox();
    MakeDamageBox();
    MakeArchetypeBox(1);
    MakeArchetypeBox(2);
    setAll_ = new TCoHButton(QStringLiteral("Set All"), this);
    setAll_->setObjectName(QStringLiteral("SetAllSelection"));
    setAll_->setGeometry(SetAllRect);
    connect(setAll_, &QPushButton::clicked, this, [this] { SetAllSelectionClick(true); });
    clearAll_ = new TCoHButton(QStringLiteral("Clear All"), this);
    clearAll_->setObjectName(QStringLiteral("ClearAllSelection"));
    clearAll_->setGeometry(ClearAllRect);
    connect(clearAll_, &QPushButton::clicked, this, [this] { SetAllSelectionClick(false); });

    // The frame's buttons stay above the chart.
    CloseButton()->raise();
    LockButton()->raise();
    UnlockButton()->raise();
    resize(ClientWidth, ClientHeight);
    ShowControls();
}

TChartForm::~TChartForm() = default;

QComboBox* TChartForm::MakeList(ChartList list, const QString& name, QWidget* parent, const QRect& place,
                                const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setMaxVisibleItems(MainArchetypeCount);
    box->addItems(items);
    box->setCurrentIndex(ShownChartLists(choices_.Lists)[list]);
    connect(box, &QComboBox::currentIndexChanged, this, [this, list] { ListChange(list); });
    lists_[list] = box;
    return box;
}

void TChartForm::MakeSelectionBox() {
    auto* group = new TCoHGroupBox(QStringLiteral("Selection"), this);
    group->setObjectName(QStringLiteral("SelectionBox"));
    group->setGeometry(SelectionBoxRect);
    const auto row = [](int n, int left = ListLeft, int width = ListWidth) {
        return QRect(left, FirstListTop + n * ListStep, width, ListHeight);
    };
    MakeList(ViewType1List, QStringLiteral("SelectViewType1"), group, row(0), Items(ViewType1Items));
    MakeList(ViewType2List, QStringLiteral("SelectViewType2"), group, row(1), Items(ViewType2Items));
    MakeList(SelectionList, QStringLiteral("SelectSelection"), group, row(2), Items(SelectionItems));

    const int listLeft = ListLeft + LabelWidth + 2;
    const int listWidth = ListWidth - LabelWidth - 2;
    MakeList(DamageTypeList, QStringLiteral("SelectDamageType"), group, row(3, listLeft, listWidth),
             Items(DamageTypeNames));
    // The main window's archetype list.
    QStringList archetypes;
    for (int entry = 1; entry <= MainArchetypeCount; ++entry) archetypes << Q(ArchetypeText[entry]);
    MakeList(ArchetypeList, QStringLiteral("SelectArchetype"), group, row(3, listLeft, listWidth),
             archetypes);
    MakeList(EnemyTypeList, QStringLiteral("SelectVillainType"), group, row(4, listLeft, listWidth),
             Items(EnemyTypeItems));
    MakeList(EnemyLevelList, QStringLiteral("SelectVillainLevel"), group, row(4, listLeft, listWidth),
             Items(EnemyLevelItems));

    label1_ = new TCoHText(QString(), group);
    label1_->setObjectName(QStringLiteral("SelectLabel1"));
    label2_ = new TCoHText(QString(), group);
    label2_->setObjectName(QStringLiteral("SelectLabel2"));
    for (TCoHText* label : {label1_, label2_}) {
        label->SetTransparent(true);
        label->SetAutoSize(false);
        label->SetTextColor(Qt::white);
    }
    label1_->setGeometry(row(3, ListLeft, LabelWidth));
    label2_->setGeometry(row(4, ListLeft, LabelWidth));
}

void TChartForm::MakeDamageBox() {
    damageBox_ = new TCoHGroupBox(QStringLiteral("Damage Types"), this);
    damageBox_->setObjectName(QStringLiteral("DamageTypes"));
    damageBox_->setGeometry(RightBoxRect);
    for (int n = 1; n <= ChartDamageTypeCount; ++n) {
        auto* box = new TCoHCheckBox(Q(DamageTypeNames[n - 1]), damageBox_);
        box->setObjectName(QStringLiteral("DamageIndex%1").arg(n));
        const int column = (n - 1) / 3;
        box->setGeometry(DamageColumnLeft[column], FirstDamageTop + ((n - 1) % 3) * DamageStep,
                         DamageColumnWidth, BoxHeight);
        box->setChecked(choices_.DamageTypes[n]);
        connect(box, &QCheckBox::toggled, this, [this, n](bool on) {
            choices_.DamageTypes[n] = on;
            SelectionChange();
        });
        damageIndex_[n] = box;
    }
}

void TChartForm::MakeArchetypeBox(int n) {
    auto* group = new TCoHGroupBox(QString(), this);
    group->setObjectName(n == 1 ? QStringLiteral("ArchetypesBox") : QStringLiteral("ArchetypesBox2"));
    group->SetShowCaption(false);
    group->setGeometry(RightBoxRect);
    archetypeBoxes_[n - 1] = group;

    for (int side = 0; side < 2; ++side) {
        auto* radio = new TCoHRadioButton(side == 0 ? QStringLiteral("CoH") : QStringLiteral("CoV"), group);
        radio->setObjectName(
            QStringLiteral("%1%2").arg(side == 0 ? QStringLiteral("CoH") : QStringLiteral("CoV")).arg(n));
        radio->setGeometry(RadioRect[side]);
        radioButtons_[n - 1][side] = radio;
    }
    // The pair of the CoH box starts on CoH, and so does the CoV box's: only
    // the CoH box is shown.
    radioButtons_[n - 1][0]->setChecked(true);
    if (n == 1) {
        connect(radioButtons_[0][1], &QRadioButton::toggled, this, [this](bool on) {
            if (on) CoHCoV1Click();
        });
    } else {
        connect(radioButtons_[1][0], &QRadioButton::toggled, this, [this](bool on) {
            if (on) CoHCoV2Click();
        });
    }

    const GameSide side = n == 1 ? GameSide::CoH : GameSide::CoV;
    int index = 0;
    for (int entry = 1; entry <= MainArchetypeCount; ++entry) {
        if (ArchetypeSide[entry] != side) continue;
        auto* box = new TCoHCheckBox(Q(ArchetypeText[entry]), group);
        box->setObjectName(QStringLiteral("Archetype%1").arg(entry));
        box->setGeometry(ArchetypeColumnLeft[index / ArchetypeRows],
                         FirstBoxTop + (index % ArchetypeRows) * BoxStep, ArchetypeColumnWidth, BoxHeight);
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, [this, entry](bool on) {
            choices_.Selection[entry] = on;
            SelectionChange();
        });
        archetype_[entry] = box;
        ++index;
    }
}

void TChartForm::FormShow(bool first) {
    if (first) {
        WindowTitle(WindowCaption);
        // The controls take the selection the preferences hold.
        SyncBoxes();
        const ChartListIndexes shown = ShownChartLists(choices_.Lists);
        for (int list = 0; list < ChartListCount; ++list) {
            const QSignalBlocker block(lists_[list]);
            lists_[list]->setCurrentIndex(shown[list]);
        }
    }
    suppressed_ = false;
    ShowControls();
    BuildChart();
}

void TChartForm::closeEvent(QCloseEvent* event) {
    suppressed_ = true;
    TToolForm::closeEvent(event);
}

void TChartForm::ListChange(ChartList list) {
    choices_.Lists[list] = lists_[list]->currentIndex();
    SelectionChange();
}

void TChartForm::SelectionChange() {
    if (suppressed_) return;
    ShowControls();
    BuildChart();
}

void TChartForm::ShowControls() {
    const ChartControlsShown shown = ShownChartControls(ShownChartLists(choices_.Lists), radios_);
    archetypeBoxes_[0]->setVisible(shown.ArchetypesBox);
    archetypeBoxes_[1]->setVisible(shown.ArchetypesBox2);
    damageBox_->setVisible(shown.DamageTypes);
    lists_[DamageTypeList]->setVisible(shown.SelectDamageType);
    lists_[ArchetypeList]->setVisible(shown.SelectArchetype);
    lists_[EnemyTypeList]->setVisible(shown.SelectVillainType);
    lists_[EnemyLevelList]->setVisible(shown.SelectVillainLevel);
    label1_->SetCaption(Q(shown.Label1));
    label2_->SetCaption(Q(shown.Label2));
    // Set All and Clear All lie over the box on show.
    setAll_->raise();
    clearAll_->raise();
}

void TChartForm::BuildChart() {
    ++buildCount_;
    chart_->Apply(FillChart(ws_, engine_, choices_.Lists, choices_.DamageTypes, choices_.Selection));
}

void TChartForm::RefreshChart() {
    if (isVisible()) BuildChart();
}

void TChartForm::SyncBoxes() {
    const bool wasSuppressed = suppressed_;
    suppressed_ = true;
    for (int n = 1; n <= ChartDamageTypeCount; ++n) damageIndex_[n]->setChecked(choices_.DamageTypes[n]);
    for (int entry = 1; entry <= MainArchetypeCount; ++entry)
        archetype_[entry]->setChecked(choices_.Selection[entry]);
    suppressed_ = wasSuppressed;
}

void TChartForm::SetAllSelectionClick(bool ticked) {
    SetAllChartBoxes(ShownChartLists(choices_.Lists), radios_, choices_.DamageTypes, choices_.Selection,
                     ticked);
    SyncBoxes();
    BuildChart();
}

void TChartForm::CoHCoV1Click() {
    ChooseCoVInCoHBox(radios_);
    const QSignalBlocker block(radioButtons_[1][1]);
    radioButtons_[1][1]->setChecked(true);
    ShowControls();
}

void TChartForm::CoHCoV2Click() {
    ChooseCoHInCoVBox(radios_);
    const QSignalBlocker block(radioButtons_[0][0]);
    radioButtons_[0][0]->setChecked(true);
    ShowControls();
}

void TChartForm::SeriesClick(int series) {
    if (TogglesLabelsOnClick(series)) chart_->ToggleLabels(series);
}

void TChartForm::SetStyle(TCoHStyle style) {
    TToolForm::SetStyle(style);
    if (chart_ && style != clCoS) chart_->SetGradientEnd(GradientEndOf(style));
}

void TChartForm::ComparisonTitles(const QString& first, const QString& second) {
    QComboBox* list = lists_[SelectionList];
    const QSignalBlocker block(list);
    list->setItemText(0, first + QStringLiteral(" (1)"));
    list->setItemText(1, second + QStringLiteral(" (2)"));
}

void TChartForm::SaveChartClick() {
    if (!services_.SaveFile) return;
    const ChartPictureTarget target = services_.SaveFile();
    if (target.Path.empty()) return;
    const QString path = QString::fromStdString(target.Path);
    bool written = false;
    switch (target.Kind) {
    case ChartPictureKind::Png:
        written = WritePng(chart_->Picture(1), path);
        break;
    case ChartPictureKind::PngTwice:
        written = WritePng(chart_->Picture(2), path);
        break;
    case ChartPictureKind::Svg:
        written = chart_->WriteSvg(path);
        break;
    }
    if (!written && services_.Error) services_.Error(QStringLiteral("Unable to save the chart to ") + path);
}

void TChartForm::CopyChartClick() {
    QApplication::clipboard()->setImage(chart_->Picture(1));
}

} // namespace vt
