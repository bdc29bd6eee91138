#include "game/avatar/plate_stack.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <random>

namespace tolvane {
namespace {

/// The rule at its plainest: each plate tries every level from the ground up against every plate
/// before it.
std::vector<int> levels_pair_by_pair(const std::vector<Rect>& grounds) {
    std::vector<int> levels;
    const auto area_of = [&](std::size_t plate, int level) {
        return grounds[plate].moved(Point{0, -level * plate_level_height});
    };
    for (std::size_t plate = 0; plate < grounds.size(); ++plate) {
        const auto overlaps_one_before = [&](int level) {
            for (std::size_t before = 0; before < plate; ++before) {
                if (area_of(before, levels[before]).overlaps(area_of(plate, level))) {
                    return true;
                }
            }
            return false;
        };
        int level = 0;
        while (level < plate_levels && overlaps_one_before(level)) {
            ++level;
        }
        levels.push_back(level == plate_levels ? 0 : level);
    }
    return levels;
}

std::vector<int> levels_stacked(PlateStack& stack, const std::vector<Rect>& grounds,
                                std::size_t expected) {
    stack.clear(expected);
    std::vector<int> levels;
    for (const Rect& ground : grounds) {
        levels.push_back(stack.place(ground));
    }
    return levels;
}

/// Where avatars may stand and how long their names may be, for one kind of layout.
struct Layout {
    const char* name;
    int plates;
    double width;     ///< Of the stretch the avatars stand on.
    double step;      ///< Positions are multiples of it, so that many share an x or an edge.
    int heights;      ///< Of the cells they stand on, one above the other.
    double widest;    ///< Name.
    bool odd = false; ///< Some plates of other heights, far off, or with a missing position.
};

/// A plate's area as the game measures it: the flag left of the name, both 16 pixels high.
Rect plate_at(Point position, double name_width, double height = 16) {
    return Rect{1 - name_width / 2, -18, 24 + name_width / 2, -18 + height}.moved(position);
}

std::vector<Rect> random_grounds(const Layout& layout, std::mt19937& random) {
    std::uniform_int_distribution<int> steps(
        0, layout.step == 0 ? 0 : static_cast<int>(layout.width / layout.step));
    std::uniform_real_distribution<double> anywhere(0, layout.width);
    std::uniform_int_distribution<int> height(0, layout.heights - 1);
    std::uniform_real_distribution<double> name_width(8, layout.widest);
    std::uniform_int_distribution<int> oddity(0, 19);
    std::vector<Rect> grounds;
    for (int plate = 0; plate < layout.plates; ++plate) {
        Point position{steps(random) * layout.step, 640 - height(random) * 32.0};
        double width = name_width(random);
        if (layout.step == 0) {
            // In the air, or on the ground.
            position = position + Point{anywhere(random), anywhere(random) / 16};
        } else {
            width = std::round(width);
        }
        double plate_height = 16;
        if (layout.odd) {
            switch (oddity(random)) {
            case 0: width = 3000; break;
            case 1: plate_height = 40; break;
            case 2: plate_height = 3; break;
            case 3: position.x = std::numeric_limits<double>::quiet_NaN(); break;
            case 4: position.y = std::numeric_limits<double>::infinity(); break;
            case 5: position.x += 1e15; break;
            case 6: position.y -= 1e13; break;
            default: break;
            }
        }
        grounds.push_back(plate_at(position, width, plate_height));
    }
    return grounds;
}

TEST(PlateStack, PlacesEachPlateWhereTryingEveryPairWould) {
    const Layout layouts[] = {
        {"a few apart", 12, 1408, 1, 1, 120},
        {"a crowd on one spot", 60, 0, 1, 1, 40},
        {"jumping anywhere", 300, 600, 0, 8, 100},
        {"a crowd at two heights", 80, 40, 2, 2, 60},
        {"shared x and touching edges", 150, 256, 32, 3, 64},
        {"a full world", 1000, 1408, 0.25, 22, 110},
        {"a crowd at the edge of squares", 200, 130, 8, 2, 120},
        {"odd plates among many", 400, 700, 4, 6, 90, true},
    };
    std::mt19937 random(20261229);
    PlateStack stack; // One for all, as a frame keeps it.
    for (const Layout& layout : layouts) {
        // Fewer rounds of the largest, which the plain rule takes long to place.
        const int rounds = std::clamp(4000 / layout.plates, 3, 25);
        for (int round = 0; round < rounds; ++round) {
            const std::vector<Rect> grounds = random_grounds(layout, random);
            const std::vector<int> expected = levels_pair_by_pair(grounds);
            // Told of fewer plates than come, more of the squares share a bucket.
            const std::size_t told = round % 2 == 0 ? grounds.size() : grounds.size() / 8;
            ASSERT_EQ(levels_stacked(stack, grounds, told), expected)
                << layout.name << ", round " << round;
        }
    }
}

TEST(PlateStack, FifteenLevelsAndThenTheGround) {
    const std::vector<Rect> grounds(17, plate_at({100, 100}, 50));
    PlateStack stack;
    EXPECT_THAT(levels_stacked(stack, grounds, grounds.size()),
                testing::ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 0));
}

} // namespace
} // namespace tolvane
