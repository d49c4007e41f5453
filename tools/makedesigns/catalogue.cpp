#include "catalogue.h"

#include "families.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace mkd {

int BaseTable::position(const std::string& name) const {
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name) return int(i) + 1;
    throw std::out_of_range("table " + code + " has no contrast " + name);
}

const BaseColumn& BaseTable::row(const std::string& name) const {
    return rows[size_t(position(name) - 1)];
}

int Catalogue::nameCode(const std::string& name) {
    for (const auto& [code, text] : names)
        if (text == name) return code;
    const int code = int(names.size()) + 1;
    names.emplace_back(code, name);
    return code;
}

const BaseTable& Catalogue::table(const std::string& code) const {
    for (const auto& t : tables)
        if (t.code == code) return t;
    throw std::out_of_range("no base table " + code);
}

const Recipe& Catalogue::recipe(const std::string& id) const {
    for (const auto& r : recipes)
        if (r.id == id) return r;
    throw std::out_of_range("no recipe " + id);
}

namespace {

std::string upper(std::string s) {
    for (auto& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

void finaliseRowOrder(BaseTable& table) {
    if (int(table.rows.size()) > kNameOrderRows) return;
    std::stable_sort(
        table.rows.begin(), table.rows.end(),
        [](const BaseColumn& a, const BaseColumn& b) { return upper(a.name) < upper(b.name); });
    for (size_t i = 1; i < table.rows.size(); ++i)
        if (upper(table.rows[i - 1].name) == upper(table.rows[i].name))
            throw std::logic_error("table " + table.code + ": names " + table.rows[i - 1].name +
                                   " and " + table.rows[i].name + " differ only in letter case");
}

Catalogue buildCatalogue() {
    Catalogue cat;
    addTwoLevelScreening(cat);
    addThreeLevelArrays(cat);
    addHybrids(cat);
    addResponseSurfaces(cat);
    addFractions(cat);
    addOrthogonalContrasts(cat);
    return cat;
}

} // namespace mkd
