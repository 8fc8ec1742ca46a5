// The Charts window: the sustainable damage per second as line charts, by
// archetype or by damage type, against the enemy level or the enemy rank, for
// one comparison or both, with the selection area below the chart. The lists
// and boxes mirror the preferences' chart selection; what the series show is
// worked out by FillChart, and the chart only draws it.
#pragma once

#include "windows/ui/ChartWindow.h"

#include <array>

class QComboBox;
class QGroupBox;
class QMenu;

namespace vt {

class ChartView;
class TCoHButton;
class TCoHCheckBox;
class TCoHRadioButton;
class TCoHText;

class TChartForm : public ChartWindow {
    Q_OBJECT

  public:
    // choices hold the chart selection the lists and boxes mirror; they, the
    // model and the engine outlive the window. mainForm places the window
    // on its first show.
    TChartForm(const Workspace& ws, const Engine& engine, ChartChoices choices, QWidget* mainForm);
    ~TChartForm() override;

    // Fills the series from the engine's breakdown (after every rebuild of
    // the results while the window is shown).
    void BuildChart();
    void RefreshChart() override;
    int BuildCount() const { return buildCount_; }

    // The frame's look, and the gradient's end colour with it.
    void SetStyle(TCoHStyle style) override;

    // The comparison list's first two items: the comparisons' titles.
    void ComparisonTitles(const QString& first, const QString& second) override;

    ChartServices& Services() override { return services_; }
    // "Save Chart As..." and "Copy Chart".
    void SaveChartClick();
    void CopyChartClick();

    ChartView* Chart() const { return chart_; }
    TCoHButton* Chart3DButton() const { return chart3DButton_; }
    QComboBox* List(ChartList list) const { return lists_[list]; }
    TCoHText* SelectLabel(int n) const { return n == 1 ? label1_ : label2_; }
    QGroupBox* DamageTypes() const { return damageBox_; }
    QGroupBox* ArchetypesBox(int n) const { return archetypeBoxes_[n - 1]; }
    TCoHRadioButton* Radio(int box, bool coV) const { return radioButtons_[box - 1][coV ? 1 : 0]; }
    TCoHCheckBox* DamageIndex(int n) const { return damageIndex_[n]; }
    TCoHCheckBox* Archetype(int entry) const { return archetype_[entry]; }
    TCoHButton* SetAllButton() const { return setAll_; }
    TCoHButton* ClearAllButton() const { return clearAll_; }
    QMenu* ChartMenu() const { return chartMenu_; }

  protected:
    void FormShow(bool first) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void MakeSelectionBox();
    void MakeDamageBox();
    void MakeArchetypeBox(int n);
    QComboBox* MakeList(ChartList list, const QString& name, QWidget* parent, const QRect& place,
                        const QStringList& items);
    void SelectionChange();
    void ShowControls();
    void ListChange(ChartList list);
    void SetAllSelectionClick(bool ticked);
    void SyncBoxes();
    void CoHCoV1Click();
    void CoHCoV2Click();
    void SeriesClick(int series);

    const Workspace& ws_;
    const Engine& engine_;
    ChartChoices choices_;
    ChartServices services_;
    ChartRadios radios_{};
    bool suppressed_ = true; // change events wait for the first show
    int buildCount_ = 0;

    ChartView* chart_ = nullptr;
    TCoHButton* chart3DButton_ = nullptr;
    std::array<QComboBox*, ChartListCount> lists_{};
    TCoHText* label1_ = nullptr;
    TCoHText* label2_ = nullptr;
    QGroupBox* damageBox_ = nullptr;
    std::array<QGroupBox*, 2> archetypeBoxes_{};
    std::array<std::array<TCoHRadioButton*, 2>, 2> radioButtons_{};
    OneBased<TCoHCheckBox*, ChartDamageTypeCount> damageIndex_{};
    OneBased<TCoHCheckBox*, MainArchetypeCount> archetype_{};
    TCoHButton* setAll_ = nullptr;
    TCoHButton* clearAll_ = nullptr;
    QMenu* chartMenu_ = nullptr;
};

} // namespace vt
