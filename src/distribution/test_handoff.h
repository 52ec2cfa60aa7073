#pragma once
// Finding the test a sender hands to the distribution test window: by record
// number, or by the model, nozzle and pressure of the sender's table row. Only
// the record side is normalised (the record's "u" is read as "U", "/AF" as
// "-AF", "X" in a nozzle as "x", a one-digit pressure completed with ".0").

#include <string>
#include <string_view>

#include "distribution/radial_files.h"

struct SharedState;

namespace radial {

// The sprinkler whose tests carry another name in the test files.
std::string searchNameOfModel(std::string_view trimmedModel);
std::string displayNameOfModel(std::string_view trimmedModel);

// The text a record is matched on: type + nozzle + pressure, normalised.
std::string recordSearchKey(const RadialTestRecord &r);

// The text the handed product is matched on, or nothing when the row lies
// outside the table (such a row matches no record).
struct HandedKey {
    bool valid = false;
    std::string key;
};
HandedKey handedSearchKey(std::string_view trimmedModel, double selectedRow,
                          std::string_view designation, std::string_view pressure,
                          std::string_view nozzleSize);
// The table row r that selectedRow names (100 x r rounded for a single-nozzle
// table), and whether the nozzle is matched by its size.
int handedTableRow(double selectedRow, bool *bySize);

// The first record (1-based) whose key equals `key`; 0 when none does.
int findHandedRecord(const TestFileContents &file, const std::string &key);

// The record a hand-off names (1-based): the one of its record number, else
// the model's at the nozzle and pressure of its row of the shared nozzle
// table; 0 when the file holds none.
int findHandedTest(const TestFileContents &file, const SharedState &s,
                   std::string_view trimmedModel, std::string_view recordNo, double selectedRow);

// A test file named as the shared file name holds it: "self.rad" the user's
// own tests, a bare name a maker file of the data folder, anything with a
// folder in it a file by its full path. Read-only; nothing is created.
TestFileContents readNamedTestFile(const std::string &trimmedName);

} // namespace radial
