#pragma once
// The eight models of the lawn catalogue's board: what a click on each
// picture sets and where picture and caption stand.

#include <span>
#include <string_view>

struct LawnModel {
    int picture;         // Image<n>
    int label;           // Label<n>
    const char *caption; // the caption under the picture
    double left, top, labelLeft, labelTop;
    const char *code;  // LawnModelCode
    const char *title; // LawnModelTitle, trailing blanks included
    const char *frame; // the table's frame caption
    int presetRow;     // the row selected before the table is filled
    bool distribution; // the one model with a distribution test
};

std::span<const LawnModel> lawnModels();
const LawnModel *findLawnModel(int picture);
