#include "editor/ui/SettingsPanel.h"

#include "skin/PictureLibrary.h"
#include "skin/TCoHButton.h"
#include "skin/TCoHCheckBox.h"
#include "skin/TCoHGroupBox.h"
#include "skin/TCoHSpinEdit.h"

#include <QComboBox>
#include <QLabel>

namespace vt {

namespace {

constexpr int BoxWidth = 289;
constexpr int RowHeight = 24;
constexpr int SpinX = 112;
constexpr int SpinWidth = 48;
// Units follow their spin field closely, so that the longest, "providing
// resistance buff", keeps clear of the box's border.
constexpr int UnitX = SpinX + SpinWidth + 3;
constexpr int UnitRoom = 4;

QLabel* AddLabel(QWidget* box, const QString& text, int x, int y, int width = 110) {
    auto* label = new QLabel(text, box);
    label->setGeometry(x, y, width, 20);
    return label;
}

TCoHGroupBox* AddBox(QWidget* parent, const char* caption, int y, int height) {
    auto* box = new TCoHGroupBox(QString::fromLatin1(caption), parent);
    box->setGeometry(0, y, BoxWidth, height);
    return box;
}

void SetValueIfChanged(TCoHSpinEdit* spin, int value) {
    if (spin->Value() != value || spin->text().isEmpty()) spin->SetValue(value);
}

void SetGrey(QWidget* control, bool grey) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Text,
                     grey ? QColor(Qt::gray) : control->style()->standardPalette().color(QPalette::Text));
    control->setPalette(palette);
}

} // namespace

SettingsPanel::SettingsPanel(PictureLibrary& library, QWidget* parent) : QWidget(parent), library_(library) {
    setFixedSize(BoxWidth, 574);

    TCoHGroupBox* player = AddBox(this, " Player ", 0, 50);
    AddLabel(player, QStringLiteral("Level :"), 8, 20, 40);
    playerLevel_ = AddSpin(player, "PlayerLevel", SettingOf("PlayerLevel").Range, 50, 20, 44,
                           "~Health window can also be used to select player level by double clicking");
    AddLabel(player, QStringLiteral("Origin :"), 110, 20, 40);
    origin_ = new QComboBox(player);
    origin_->setObjectName(QStringLiteral("Origin"));
    origin_->addItems({"Science", "Magic", "Natural", "Mutant", "Technology"});
    origin_->setGeometry(152, 19, 128, 22);
    connect(origin_, &QComboBox::currentIndexChanged, this, [this] { Changed(); });

    TCoHGroupBox* prefs = AddBox(this, " Preferences ", 54, 264);
    int y = 20;
    AddLabel(prefs, QStringLiteral("Minimum Health :"), 8, y);
    minimumHealth_ = AddSpin(prefs, "MinimumHealth", SettingOf("MinimumHealth").Range, SpinX, y, SpinWidth,
                             "~This is the ideal minimum health during a fight");
    AddLabel(prefs, QStringLiteral("%"), UnitX, y, 20);
    y += RowHeight;
    AddLabel(prefs, QStringLiteral("Result Type :"), 8, y);
    mission_ = new TCoHRadioButton(QStringLiteral("Mission"), prefs);
    mission_->setObjectName(QStringLiteral("Mission"));
    mission_->setGeometry(SpinX, y, 70, 20);
    mission_->setProperty(
        "hint", QStringLiteral("|~Show results for a series of fights and rest periods during a mission"));
    alpha_ = new TCoHRadioButton(QStringLiteral("Alpha"), prefs);
    alpha_->setObjectName(QStringLiteral("Alpha"));
    alpha_->setGeometry(SpinX + 76, y, 70, 20);
    alpha_->setProperty("hint", QStringLiteral("|~Show results for an alpha strike"));
    mission_->setChecked(true);
    connect(alpha_, &QRadioButton::toggled, this, [this] { Changed(); });
    y += RowHeight;
    struct Row {
        const char* caption;
        const char* name;
        SpinRange range;
        const char* unit;
        const char* hint;
        TCoHSpinEdit** field;
    };
    const Row rows[] = {
        {"Fight Duration :", "FightDuration", SettingOf("FightDuration").Range, "secs",
         "~This is the average length of an enemy fight", &fightDuration_},
        {"Rest :", "Rest", SettingOf("RestDuration").Range, "secs",
         "~This is the average length of rest periods between fights", &rest_},
        {"Hesitation :", "Hesitation", SettingOf("Hesitation").Range, "secs",
         "~This allows a time in seconds between a power recharging and being noticed/activated",
         &hesitation_},
        {"Kheldian Team :", "KheldianBuff", SettingOf("KheldianBuff").Range, "providing resistance buff",
         "~The number of team members providing Kheldian with a resistance buff by being on the same team",
         &kheldianBuff_},
        {"Defeated :", "Defeated", SettingOf("Defeated").Range, "%",
         "~This is the percentage of an enemy group that are currently defeated", &defeated_},
        {"Disturbed :", "Disturbed", SettingOf("Disturbed").Range, "from fear / sleep %",
         "~This is the percentage of enemies on average disturbed from fear / sleep effects by being damaged",
         &disturbed_},
    };
    for (const Row& row : rows) {
        AddLabel(prefs, QString::fromLatin1(row.caption), 8, y);
        *row.field = AddSpin(prefs, row.name, row.range, SpinX, y, SpinWidth, row.hint);
        AddLabel(prefs, QString::fromLatin1(row.unit), UnitX, y, BoxWidth - UnitX - UnitRoom);
        y += RowHeight;
    }
    streakbreaker_ =
        new TCoHCheckBox(QStringLiteral("Include streakbreaker in accuracy calculations"), prefs);
    streakbreaker_->setObjectName(QStringLiteral("Streakbreaker"));
    streakbreaker_->setGeometry(8, y, 275, 20);
    connect(streakbreaker_, &QCheckBox::toggled, this, [this] { Changed(); });
    y += RowHeight + 4;
    auto* reset1 = new TCoHButton(QStringLiteral("Reset"), prefs);
    reset1->setObjectName(QStringLiteral("ResetButton1"));
    reset1->setGeometry(BoxWidth - 83, y, 75, 20);
    connect(reset1, &QPushButton::clicked, this, [this] {
        if (OnResetPreferences) OnResetPreferences();
    });

    TCoHGroupBox* powers = AddBox(this, " Powers ", 322, 48);
    loadedPowers_ = AddLabel(powers, QString(), 8, 20, 196);
    loadedPowers_->setObjectName(QStringLiteral("LoadedPowers"));
    auto* load = new TCoHButton(QStringLiteral("Load"), powers);
    load->setObjectName(QStringLiteral("LoadPowersButton"));
    load->setGeometry(BoxWidth - 83, 20, 75, 20);
    connect(load, &QPushButton::clicked, this, [this] {
        if (OnLoadPowers) OnLoadPowers();
    });

    TCoHGroupBox* enemies = AddBox(this, " Enemy Group Composition ", 374, 132);
    AddLabel(enemies, QStringLiteral(" Group Size :"), 4, 20, 70);
    groupSize_ = AddSpin(enemies, "GroupSize", SettingOf("GroupSize").Range, 76, 20, 44,
                         "~Number of enemies in each group");
    AddLabel(enemies, QStringLiteral(" Groups :"), 140, 20, 54);
    groups_ =
        AddSpin(enemies, "Groups", SettingOf("Groups").Range, 196, 20, 44, "~Number of groups to fight");
    struct Ratio {
        const char* caption;
        const char* name;
        const char* hint;
        TCoHSpinEdit** field;
    };
    const Ratio ratios[] = {{"Minion", "Minion", "~Ratio of Minions to other ranks", &minion_},
                            {"Lt.", "Lt", "~Ratio of Lieutenants to other ranks", &lt_},
                            {"Boss", "Boss", "~Ratio of Bosses to other ranks", &boss_},
                            {"AV", "AV", "~Ratio of Arch-Villains / Heroes to other ranks", &av_}};
    int x = 8;
    for (const Ratio& ratio : ratios) {
        AddLabel(enemies, QString::fromLatin1(ratio.caption), x, 44, 48);
        *ratio.field = AddSpin(enemies, ratio.name, SettingOf(ratio.name).Range, x, 62, 44, ratio.hint);
        x += 54;
    }
    AddLabel(enemies, QStringLiteral("Total"), x, 44, 48);
    groupTotal_ = AddLabel(enemies, QString(), x, 62, 40);
    groupTotal_->setObjectName(QStringLiteral("GroupTotal"));
    cycleGroups_ = new TCoHCheckBox(QStringLiteral("Cycle group size to model defeating groups"), enemies);
    cycleGroups_->setObjectName(QStringLiteral("CycleGroups"));
    cycleGroups_->setGeometry(8, 86, 275, 20);
    connect(cycleGroups_, &QCheckBox::toggled, this, [this] { Changed(); });
    auto* reset2 = new TCoHButton(QStringLiteral("Reset"), enemies);
    reset2->setObjectName(QStringLiteral("ResetButton2"));
    reset2->setGeometry(BoxWidth - 83, 106, 75, 20);
    connect(reset2, &QPushButton::clicked, this, [this] {
        if (OnResetEnemyGroup) OnResetEnemyGroup();
    });

    logo_ = new QLabel(this);
    logo_->setObjectName(QStringLiteral("Logo"));
    logo_->setGeometry(4, 574 - 64 - 2, 281, 64);
    // Its picture comes with the grid's first look, before the window's first
    // paint: drawing it here would only delay the window's appearance.
}

TCoHSpinEdit* SettingsPanel::AddSpin(QWidget* box, const char* name, const SpinRange& range, int x, int y,
                                     int width, const char* hint) {
    auto* spin = new TCoHSpinEdit(box);
    spin->setObjectName(QString::fromLatin1(name));
    spin->SetMinValue(range.Min);
    spin->SetMaxValue(range.Max);
    spin->SetIncrement(range.Step);
    spin->setGeometry(x, y, width, 20);
    spin->SetValue(range.Min);
    spin->setProperty("hint", QStringLiteral("|") + QString::fromLatin1(hint));
    connect(spin, &QLineEdit::textChanged, this, [this] { Changed(); });
    return spin;
}

void SettingsPanel::Changed() {
    if (OnChange) OnChange();
}

TCoHSpinEdit* SettingsPanel::Spin(const QString& name) const {
    return findChild<TCoHSpinEdit*>(name);
}

ScenarioControls SettingsPanel::Controls() const {
    ScenarioControls c;
    c.PlayerLevel = playerLevel_->Value();
    c.OriginIndex = origin_->currentIndex();
    c.Hesitation = hesitation_->Value();
    c.MinimumHealth = minimumHealth_->Value();
    c.KheldianBuff = kheldianBuff_->Value();
    c.Defeated = defeated_->Value();
    c.Disturbed = disturbed_->Value();
    c.FightDuration = fightDuration_->Value();
    c.Rest = rest_->Value();
    c.CycleGroups = cycleGroups_->isChecked();
    c.Streakbreaker = streakbreaker_->isChecked();
    c.GroupSize = groupSize_->Value();
    c.Groups = groups_->Value();
    c.Minion = minion_->Value();
    c.Lt = lt_->Value();
    c.Boss = boss_->Value();
    c.AV = av_->Value();
    c.Alpha = alpha_->isChecked();
    return c;
}

void SettingsPanel::SetControls(const ScenarioControls& c) {
    SetValueIfChanged(playerLevel_, c.PlayerLevel);
    if (origin_->currentIndex() != c.OriginIndex) origin_->setCurrentIndex(c.OriginIndex);
    SetValueIfChanged(hesitation_, c.Hesitation);
    SetValueIfChanged(minimumHealth_, c.MinimumHealth);
    SetValueIfChanged(kheldianBuff_, c.KheldianBuff);
    SetValueIfChanged(defeated_, c.Defeated);
    SetValueIfChanged(disturbed_, c.Disturbed);
    SetValueIfChanged(fightDuration_, c.FightDuration);
    SetValueIfChanged(rest_, c.Rest);
    cycleGroups_->setChecked(c.CycleGroups);
    streakbreaker_->setChecked(c.Streakbreaker);
    SetValueIfChanged(groupSize_, c.GroupSize);
    SetValueIfChanged(groups_, c.Groups);
    SetValueIfChanged(minion_, c.Minion);
    SetValueIfChanged(lt_, c.Lt);
    SetValueIfChanged(boss_, c.Boss);
    SetValueIfChanged(av_, c.AV);
    (c.Alpha ? alpha_ : mission_)->setChecked(true);
}

void SettingsPanel::SetGreyed(const GreyedControls& g) {
    SetGrey(hesitation_, g.Hesitation);
    SetGrey(fightDuration_, g.FightDuration);
    SetGrey(defeated_, g.Defeated);
    SetGrey(disturbed_, g.Disturbed);
    SetGrey(groupSize_, g.GroupSize);
    SetGrey(rest_, g.Rest);
    SetGrey(groups_, g.Groups);
    SetGrey(minion_, g.Minion);
    SetGrey(lt_, g.Lt);
    SetGrey(boss_, g.Boss);
    SetGrey(av_, g.AV);
}

void SettingsPanel::SetGroupTotal(const QString& text) {
    groupTotal_->setText(text);
}

void SettingsPanel::SetLoadedPowers(const QString& text) {
    loadedPowers_->setText(text);
}

void SettingsPanel::SetLogo(const GridLook& look) {
    // The logo follows the background: the red one whenever the red background shows alone.
    const bool villains = look.CoV && !look.CoH;
    logo_->setPixmap(library_.pixmap(villains ? QStringLiteral("COVLogo") : QStringLiteral("COHLogo")));
}

} // namespace vt
