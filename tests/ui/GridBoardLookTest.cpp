#include "MainFormFixture.h"

#include "editor/ui/PictureCell.h"
#include "editor/ui/PowerGrid.h"

#include <QAbstractButton>
#include <QComboBox>

namespace vt::test {
namespace {

using GridBoardLookTest = MainFormTest;

// Every board picture that overlaps a shown power or slot lies over it, and at
// least one does (set captions straddle the rows).
void ExpectCaptionsOverPowers(PowerGrid& grid) {
    const QObjectList& order = grid.children();
    int overlaps = 0;
    for (QObject* child : order) {
        auto* board = dynamic_cast<PictureCell*>(child);
        if (!board || !board->isVisibleTo(&grid) || grid.BoardCell(board->objectName()) != board) continue;
        for (int g = 1; g <= ColumnCount; ++g)
            for (int n = 1; n <= PositionCount; ++n) {
                std::vector<PictureCell*> cells{grid.Power(g, n)};
                for (int k = 1; k <= EnhSlotCount; ++k) cells.push_back(grid.Slot(g, n, k));
                for (PictureCell* cell : cells) {
                    if (!cell->isVisibleTo(&grid) || !cell->geometry().intersects(board->geometry()))
                        continue;
                    ++overlaps;
                    EXPECT_GT(order.indexOf(board), order.indexOf(cell))
                        << board->objectName().toStdString() << " under " << cell->objectName().toStdString();
                }
            }
    }
    EXPECT_GT(overlaps, 0);
}

TEST_F(GridBoardLookTest, SetCaptionsLieOverThePowersAndColumnsAreNamed) {
    TMainForm& window = Start();
    window.findChild<QComboBox*>(QStringLiteral("Powerset"))->setCurrentIndex(0); // Blaster
    ExpectCaptionsOverPowers(*window.Grid());
    EXPECT_EQ(library->Caption(QStringLiteral("Primary1")), QStringLiteral("Inherent"));
    EXPECT_EQ(library->Caption(QStringLiteral("Secondary1")), QStringLiteral("Epic Armors"));
    // A pool power's picture is kept across entries: its caption names no archetype.
    EXPECT_EQ(library->Caption(QStringLiteral("Pwr260")), QStringLiteral("Hover"));

    window.findChild<QAbstractButton*>(QStringLiteral("SupportPowersets"))->click();
    window.findChild<QComboBox*>(QStringLiteral("SupportPowerset"))->setCurrentIndex(2); // Corruptor
    ExpectCaptionsOverPowers(*window.Grid());
    EXPECT_EQ(library->Caption(QStringLiteral("SecondarySupport3")), QStringLiteral("Sonic Resonance"));
}

} // namespace
} // namespace vt::test
