// CScenarioList: the chapters of the story in file order, each a CScenario
// with its number, title, proficiency thresholds and the ordered steps
// (adventure, battle, ending) with the file of each step.
#pragma once

#include <climits>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "framework/name_table.h"

namespace QLN {

struct CScenarioStep {
    enum Kind { Adventure = 0, Battle = 1, Ending = 2 };
    int kind = Adventure;
    int id = 0; // the step's position in its scenario, from 0

    bool operator==(const CScenarioStep&) const = default;
};

class CScenario {
public:
    // 2 above the hard threshold, else 1 from the normal threshold on, else 0.
    int GetExpertRank(int score) const;
    // The file of the step; empty when the scenario has no such step.
    std::string GetStepFile(int stepId) const;

    int chapterNumber = 0;
    std::string title; // Shift-JIS
    int normalThreshold = INT_MAX;
    int hardThreshold = INT_MAX;
    std::vector<CScenarioStep> steps;
    std::size_t stepCursor = 0; // the next step to run, kept by the chapter driver
    std::map<int, std::string> stepFiles;
};

class CScenarioList {
public:
    void Clear();
    // The scenario of the number, null when there is none (a save or a new
    // game may name one the list lacks).
    const CScenario* Find(int scenarioNumber) const;
    CScenario* Find(int scenarioNumber);
    // Whether the scenario is one of the list's own, which a continue can
    // find again; a chapter made up at run time is not.
    bool Holds(const CScenario* scenario) const;
    // The scenario's chapter number and title; 0 and "" for an unknown number.
    int GetChapterNumber(int scenarioNumber) const;
    std::string GetTitle(int scenarioNumber) const;

    std::map<int, CScenario> scenarios; // by scenario number, from 0 in file order
    CNameTable names;                   // scenario name -> number
};

// Reads the scenario file into the list. A faulty scenario ends the list
// there, the scenarios before it kept.
void LoadScenarioFile(CScenarioList& list, const std::string& fileName);

} // namespace QLN
