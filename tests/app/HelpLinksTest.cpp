// Every local link of the shipped help pages leads somewhere: the file exists,
// and a link to a place in a page names an id that page has.
#include "support/FileText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace vt::test {
namespace {

namespace fs = std::filesystem;

const fs::path HelpFolder = fs::weakly_canonical(fs::path(VELTRANE_SOURCE_DIR) / "data" / "help");

std::vector<std::string> Matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it)
        found.push_back((*it)[1].str());
    return found;
}

std::vector<std::string> Links(const std::string& html) {
    return Matches(html, std::regex(R"re((?:href|src)\s*=\s*"([^"]*)")re", std::regex::icase));
}

std::set<std::string> Ids(const std::string& html) {
    const auto ids = Matches(html, std::regex(R"re(\bid\s*=\s*"([^"]*)")re", std::regex::icase));
    return {ids.begin(), ids.end()};
}

bool IsExternal(const std::string& link) {
    return link.find("://") != std::string::npos || link.rfind("mailto:", 0) == 0;
}

std::map<fs::path, std::string> HelpPages() {
    std::map<fs::path, std::string> pages;
    for (const auto& entry : fs::directory_iterator(HelpFolder))
        if (entry.path().extension() == ".html")
            pages[fs::weakly_canonical(entry.path())] = ReadText(entry.path());
    return pages;
}

TEST(HelpLinksTest, EveryLocalLinkResolves) {
    const auto pages = HelpPages();
    ASSERT_TRUE(pages.count(HelpFolder / "index.html"));
    for (const auto& [page, html] : pages) {
        const auto links = Links(html);
        EXPECT_FALSE(links.empty()) << page.filename();
        for (const std::string& link : links) {
            if (IsExternal(link)) continue;
            const std::size_t hash = link.find('#');
            const std::string file = link.substr(0, hash);
            const fs::path target = file.empty() ? page : fs::weakly_canonical(page.parent_path() / file);
            if (!fs::is_regular_file(target)) {
                ADD_FAILURE() << page.filename() << ": " << link << " leads to no file";
                continue;
            }
            if (hash == std::string::npos) continue;
            const std::string id = link.substr(hash + 1);
            EXPECT_TRUE(Ids(target == page ? html : ReadText(target)).count(id))
                << page.filename() << ": " << link << " names no place in " << target.filename();
        }
    }
}

TEST(HelpLinksTest, EveryPageCanBeReachedFromTheIndex) {
    const auto pages = HelpPages();
    std::set<fs::path> reached{HelpFolder / "index.html"};
    std::vector<fs::path> open{HelpFolder / "index.html"};
    while (!open.empty()) {
        const fs::path page = open.back();
        open.pop_back();
        for (const std::string& link : Links(pages.at(page))) {
            const std::string file = link.substr(0, link.find('#'));
            if (IsExternal(link) || file.empty()) continue;
            const fs::path target = fs::weakly_canonical(page.parent_path() / file);
            if (pages.count(target) && reached.insert(target).second) open.push_back(target);
        }
    }
    for (const auto& [page, html] : pages) EXPECT_TRUE(reached.count(page)) << page.filename();
}

} // namespace
} // namespace vt::test
