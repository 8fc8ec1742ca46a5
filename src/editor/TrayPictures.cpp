#include "editor/TrayPictures.h"

namespace vt {

namespace {

// Named invention sets start above the generic inventions and their gap.
constexpr int LastGenericFamily = 10;

std::string OnOff(bool on) {
    return on ? "On" : "Off";
}

constexpr OneBased<std::string_view, EnhClassCount> ClassHints = {
    "", "Accuracy|", "Heal|", "Recharge|", "Defence|", "Resistance|", "Fear|", "ToHit Debuff|"};
constexpr OneBased<std::string_view, egIO> GradeHints = {"",
                                                         "Training Origin|",
                                                         "Dual Origin|",
                                                         "Single Origin|",
                                                         "Hamidon/Titan/Sewer Origin|",
                                                         "Invention Origin|"};

} // namespace

std::string SelectionFrame(bool selected) {
    return selected ? "SelOn" : "SelOff";
}

TrayIconPicture TrayIconPictureOf(TrayRow row, int n, bool selected, int origin) {
    TrayIconPicture picture;
    picture.Selected = selected;
    const std::string number = std::to_string(n);
    switch (row) {
    case TrayRow::Class:
        picture.Frame = SelectionFrame(selected);
        picture.Picture = "EnhType" + number;
        break;
    case TrayRow::Grade:
        if (n == egDO || n == egSO)
            picture.Picture = OnOff(selected) + "Origin" + std::to_string(origin) + "EnhPower" + number;
        else
            picture.Picture = OnOff(selected) + "EnhPower" + number;
        break;
    case TrayRow::Level:
        picture.Picture = OnOff(selected) + "EnhLevel" + number;
        break;
    }
    return picture;
}

std::string SetIconPicture(int grade, int setIndex, const EnhSetRecord& set) {
    if (grade == egHO) return "HOSel" + std::to_string(set.Family);
    if (set.Family > LastGenericFamily) return "IOSel" + std::to_string(setIndex);
    return "EnhType" + std::to_string(set.Class);
}

std::string_view TrayIconHint(TrayRow row, int n) {
    if (row == TrayRow::Class && n >= 1 && n <= EnhClassCount) return ClassHints[n];
    if (row == TrayRow::Grade && n >= 1 && n <= egIO) return GradeHints[n];
    return {};
}

} // namespace vt
