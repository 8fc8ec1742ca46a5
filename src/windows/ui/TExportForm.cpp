#include "windows/ui/TExportForm.h"

#include "skin/Fonts.h"
#include "skin/TCoHButton.h"
#include "skin/TCoHCheckBox.h"
#include "skin/TCoHGroupBox.h"
#include "windows/ForumCopy.h"
#include "windows/ForumPreview.h"
#include "windows/ui/ArchetypeSelection.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <cmath>
#include <vector>

namespace vt {

namespace {

const QString WindowCaption = QStringLiteral("Export");
const QSize ClientSize(880, 556);
const QPoint FirstShowOffset(25, 7);
const QPoint SelectionPanelPlace(5, 24);
const QRect OptionsRect(5, 368, 347, 62);
const QRect TargetsRect(5, 434, 347, 62);
const QRect CopyRect(277, 504, 75, 20);
const QRect PreviewRect(357, 24, 518, 526);
// Places inside the two group boxes, by option and by target.
const QRect OptionPlace[ExportSectionCount + 1] = {
    {}, {8, 16, 160, 17}, {175, 16, 165, 17}, {8, 36, 200, 17}, {215, 36, 125, 17}};
const QRect TargetPlace[5] = {{}, {8, 16, 160, 17}, {175, 16, 160, 17}, {8, 36, 160, 17}, {175, 36, 160, 17}};
const char* const OptionCaptions[ExportSectionCount + 1] = {
    "", "Comparison Set 1", "Comparison Set 2", "Active Powers and Enhancements", "Damage Ratios"};
const char* const OptionNames[ExportSectionCount + 1] = {"", "SetSelection1", "SetSelection2",
                                                         "PowersAndEnhancements", "DamageRatios"};
const char* const TargetCaptions[5] = {"", "US CoH", "US CoV", "European CoH", "European CoV"};
const char* const TargetNames[5] = {"", "USCoH", "USCoV", "EuroCoH", "EuroCoV"};

QColor ColourOf(const PreviewColour& colour) {
    return QColor(colour.Red, colour.Green, colour.Blue);
}

QTextCharFormat CharFormatOf(const PreviewFormat& format) {
    QTextCharFormat chars;
    QFont font(format.Face == PreviewFace::Mono ? MonoFamily : FallbackFamily);
    font.setPointSize(format.Size);
    font.setBold(format.Bold);
    font.setItalic(format.Italic);
    chars.setFont(font);
    chars.setForeground(ColourOf(format.Colour));
    return chars;
}

// A row of code as the preview lays it out: its text and the indent before it.
struct CodeRow {
    QString Text;
    QFont Font;
    int Indent = 0;
};

double RowWidth(const CodeRow& row, double pointSize, const QPaintDevice* device) {
    QFont font = row.Font;
    font.setPointSizeF(pointSize);
    return row.Indent + QFontMetricsF(font, device).horizontalAdvance(row.Text);
}

// The size of the code's face at which its widest row fits in `available`
// pixels: the text size when it fits as it is, else the largest quarter point
// below that fits.
double FittedCodeSize(const std::vector<PreviewStep>& steps, double available, const QPaintDevice* device) {
    CodeRow widest, row;
    double widestWidth = 0;
    int indent = 0;
    const auto endRow = [&] {
        if (!row.Text.isEmpty()) {
            const double width = RowWidth(row, PreviewTextSize, device);
            if (width > widestWidth) {
                widest = row;
                widestWidth = width;
            }
        }
        row = {};
    };
    for (const PreviewStep& step : steps) {
        if (step.What == PreviewStep::FirstIndent) indent = step.Indent;
        if (step.What == PreviewStep::Break) endRow();
        if (step.What != PreviewStep::Insert || !step.Format.Code) continue;
        if (row.Text.isEmpty()) row = {QString(), CharFormatOf(step.Format).font(), indent};
        row.Text += QString::fromStdString(step.Text);
    }
    endRow();
    if (widestWidth <= available) return PreviewTextSize;
    constexpr double Step = 0.25;
    double size =
        std::floor(PreviewTextSize * (available - widest.Indent) / (widestWidth - widest.Indent) / Step) *
        Step;
    while (size > Step && RowWidth(widest, size, device) > available) size -= Step;
    return size;
}

void MakeWhite(QWidget* widget) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    widget->setPalette(colours);
}

} // namespace

TExportForm::TExportForm(const Engine& engine, ExportChoices choices, QWidget* mainForm)
    : TToolForm(mainForm, QStringLiteral("ExportForm"), FirstShowOffset), engine_(engine), choices_(choices) {
    WindowTitle(WindowCaption);
    setFont(ProgramFont());
    setFixedSize(ClientSize);

    selection_ = new ArchetypeSelection(choices_.Archetypes, this);
    selection_->move(SelectionPanelPlace);
    connect(selection_, &ArchetypeSelection::Changed, this, [this] { BuildForumView(); });
    MakeOptions();
    MakeTargets();

    copyButton_ = new TCoHButton(QStringLiteral("Copy"), this);
    copyButton_->setObjectName(QStringLiteral("CopyButton"));
    copyButton_->setGeometry(CopyRect);
    connect(copyButton_, &QPushButton::clicked, this, [this] { CopyButtonClick(); });

    preview_ = new QTextEdit(this);
    preview_->setObjectName(QStringLiteral("ForumView"));
    preview_->setGeometry(PreviewRect);
    preview_->setReadOnly(true);
    preview_->setUndoRedoEnabled(false);
    preview_->setLineWrapMode(QTextEdit::WidgetWidth);
    QFont text(FallbackFamily);
    text.setPointSize(PreviewTextSize);
    preview_->document()->setDefaultFont(text);
    BuildForm();
}

void TExportForm::MakeOptions() {
    auto* group = new TCoHGroupBox(QStringLiteral(" Export "), this);
    group->setGeometry(OptionsRect);
    MakeWhite(group);
    for (int option = 1; option <= ExportSectionCount; ++option) {
        auto* box = new TCoHCheckBox(QString::fromLatin1(OptionCaptions[option]), group);
        box->setObjectName(QString::fromLatin1(OptionNames[option]));
        box->setGeometry(OptionPlace[option]);
        MakeWhite(box);
        connect(box, &QCheckBox::clicked, this, [this, option] { OptionClick(option); });
        optionBoxes_[option] = box;
    }
}

void TExportForm::MakeTargets() {
    auto* group = new TCoHGroupBox(QStringLiteral(" Forum "), this);
    group->setGeometry(TargetsRect);
    MakeWhite(group);
    for (int target = ftUSCoH; target <= ftEuroCoV; ++target) {
        auto* button = new TCoHRadioButton(QString::fromLatin1(TargetCaptions[target]), group);
        button->setObjectName(QString::fromLatin1(TargetNames[target]));
        button->setGeometry(TargetPlace[target]);
        MakeWhite(button);
        connect(button, &QRadioButton::clicked, this, [this, target] { ForumViewClick(target); });
        targetButtons_[target] = button;
    }
}

void TExportForm::ComparisonTitles(const QString& first, const QString& second) {
    // A title's "&" is shown, not taken as a shortcut mark.
    optionBoxes_[1]->setText(QString(first).replace(QLatin1Char('&'), QStringLiteral("&&")));
    optionBoxes_[2]->setText(QString(second).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void TExportForm::ComparisonRenamed() {
    if (isVisible()) BuildForumView();
}

void TExportForm::BuildForumView() {
    exportText_ = vt::BuildForumView(engine_, ExportOptionsOf(choices_.Archetypes, choices_.Sections),
                                     choices_.SiteAddress);
    RefreshForumView();
}

void TExportForm::RefreshForumView() {
    const int target = choices_.ForumTarget;
    QPalette colours = preview_->palette();
    colours.setColor(QPalette::Base, ColourOf(TargetLook(target).Background));
    preview_->setPalette(colours);

    QScrollBar* bar = preview_->verticalScrollBar();
    const int scrolled = bar->value();
    preview_->setUpdatesEnabled(false);
    preview_->clear();
    QTextCursor cursor(preview_->document());
    const std::vector<PreviewStep> steps = ForumPreview(exportText_, target);
    // Code keeps its columns, so its rows never wrap; its face is made
    // smaller instead, so that a whole row shows, also beside a scroll bar.
    const double available = preview_->width() - 2 * preview_->frameWidth() -
                             preview_->verticalScrollBar()->sizeHint().width() -
                             2 * preview_->document()->documentMargin() - 1;
    const double codeSize = FittedCodeSize(steps, available, preview_->viewport());
    // One edit: the view lays the text out once, not after every piece.
    cursor.beginEditBlock();
    for (const PreviewStep& step : steps) {
        switch (step.What) {
        case PreviewStep::Insert: {
            QTextCharFormat chars = CharFormatOf(step.Format);
            if (step.Format.Code) {
                QTextBlockFormat paragraph = cursor.blockFormat();
                paragraph.setNonBreakableLines(true);
                cursor.setBlockFormat(paragraph);
                QFont font = chars.font();
                font.setPointSizeF(codeSize);
                chars.setFont(font);
            }
            cursor.insertText(QString::fromStdString(step.Text), chars);
            break;
        }
        case PreviewStep::Break: {
            // A new paragraph keeps the indent; whether it wraps is its text's.
            QTextBlockFormat next = cursor.blockFormat();
            next.setNonBreakableLines(false);
            cursor.insertBlock(next, CharFormatOf(step.Format));
            break;
        }
        case PreviewStep::FirstIndent: {
            QTextBlockFormat paragraph = cursor.blockFormat();
            paragraph.setTextIndent(step.Indent);
            cursor.setBlockFormat(paragraph);
            break;
        }
        }
    }
    cursor.endEditBlock();
    bar->setValue(scrolled);
    preview_->setUpdatesEnabled(true);
}

void TExportForm::OptionClick(int option) {
    choices_.Sections[option] = optionBoxes_[option]->isChecked();
    BuildForumView();
}

void TExportForm::ForumViewClick(int target) {
    choices_.ForumTarget = target;
    RefreshForumView();
}

void TExportForm::CopyButtonClick() {
    QApplication::clipboard()->setText(
        QString::fromStdString(ForumClipboardText(exportText_, choices_.ForumTarget)));
}

void TExportForm::FormShow(bool first) {
    if (first) {
        // The preferences are read after the windows are made.
        selection_->ShowFlags();
        for (int option = 1; option <= ExportSectionCount; ++option)
            optionBoxes_[option]->setChecked(choices_.Sections[option]);
        // A stored forum that is none of the four is the European CoH one.
        if (choices_.ForumTarget < ftUSCoH || choices_.ForumTarget > ftEuroCoV)
            choices_.ForumTarget = ftEuroCoH;
        targetButtons_[choices_.ForumTarget]->setChecked(true);
    }
    BuildForumView();
}

} // namespace vt
