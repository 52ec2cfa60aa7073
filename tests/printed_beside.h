#pragma once
// The value printed on a report's line to the right of a caption.

#include <string>

#include "platform/printer_dialog.h"

// The text printed beside a summary caption in the last job the hook took
// ("" when the caption is not printed).
inline std::string printedBeside(const PrintDialogHook &hook, const std::string &caption) {
    for (const ReportPage &pg : hook.lastPages)
        for (const TextRun &r : pg.texts)
            if (r.text == caption)
                for (const TextRun &v : pg.texts)
                    if (v.y == r.y && v.x > r.x)
                        return v.text;
    return {};
}
