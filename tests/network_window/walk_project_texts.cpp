/*
 * Finds the first difference between two projects and words it for a test failure. Parameters are
 * compared first, then rows cell by cell, then the plan, and the search stops at the first
 * mismatch. ExpectSameTexts turns a non-empty answer into a failed expectation.
 */
#include "walk_project_texts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace esgotos::network_window::testing {
namespace {

// Keeps failure messages short: a text of 75 bytes shows its first 60, then "…(75)".
std::string Shown(const std::string& text) {
    return "\"" + (text.size() > 60 ? text.substr(0, 60) + "…(" + std::to_string(text.size()) + ")" : text) + "\"";
}

}  // namespace

std::string TextDifference(const network_project::Project& expected, const network_project::Project& actual) {
    if (expected.parameters != actual.parameters) {
        for (const auto& [key, text] : expected.parameters) {
            const auto found = actual.parameters.find(key);
            if (found == actual.parameters.end()) return "parameter " + key + " " + Shown(text) + " is missing";
            if (found->second != text) return "parameter " + key + ": " + Shown(text) + " became " + Shown(found->second);
        }
        // The loop above finds keys missing or changed; only this one finds keys that the actual
        // project has in addition.
        for (const auto& [key, text] : actual.parameters) {
            if (!expected.parameters.contains(key)) return "parameter " + key + " " + Shown(text) + " appeared";
        }
    }
    // Equal counts are settled first, so that r below is valid in both projects.
    if (expected.rows.size() != actual.rows.size()) {
        return std::to_string(expected.rows.size()) + " rows became " + std::to_string(actual.rows.size());
    }
    for (std::size_t r = 0; r < expected.rows.size(); ++r) {
        const auto& want = expected.rows[r];
        const auto& got = actual.rows[r];
        // Runs to the longer row, so a missing cell differs from an empty one: 12 cells against 13
        // are reported at column 12, counted from zero.
        for (std::size_t c = 0; c < std::max(want.size(), got.size()); ++c) {
            const std::string a = c < want.size() ? want[c] : "<none>";
            const std::string b = c < got.size() ? got[c] : "<none>";
            if (a != b) return "row " + std::to_string(r) + ", column " + std::to_string(c) + ": " + Shown(a) + " became " + Shown(b);
        }
    }
    if (expected.plan.coordinateSystem != actual.plan.coordinateSystem) return "the plan's coordinate system changed";
    if (expected.plan.manholes.size() != actual.plan.manholes.size()) {
        return "the plan's " + std::to_string(expected.plan.manholes.size()) + " manholes became " +
               std::to_string(actual.plan.manholes.size());
    }
    for (std::size_t m = 0; m < expected.plan.manholes.size(); ++m) {
        const auto& a = expected.plan.manholes[m];
        const auto& b = actual.plan.manholes[m];
        // Coordinates must match exactly, without tolerance. The message gives names only, so a
        // manhole that merely moved shows the same name twice.
        if (a.name != b.name || a.at.x != b.at.x || a.at.y != b.at.y) {
            return "the plan's manhole " + Shown(a.name) + " became " + Shown(b.name);
        }
    }
    return {};
}

void ExpectSameTexts(const network_project::Project& expected, const network_project::Project& actual,
                     const std::string& when) {
    const std::string difference = TextDifference(expected, actual);
    // Not fatal: the calling test goes on after the failure.
    EXPECT_TRUE(difference.empty()) << when << ": " << difference;
}

}  // namespace esgotos::network_window::testing
