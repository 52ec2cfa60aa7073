#include "catalogue/leave_catalogue.h"

#include "app/shared_state.h"
#include "catalogue/micro_catalogue.h"
#include "platform/forms.h"

void leaveCatalogue(const char *ownTag, const char *window) {
    SharedState &st = shared();
    // Each step reads the tag as it stands then: the restore of step 5 is
    // seen only by step 6.
    auto tag = [&st] { return shownTrim(st.ReturnTag.str()); };
    if (tag() == "had")
        Forms::load("hadarrcd");
    // The group window's load unloads the catalogue windows, this one too.
    if (tag() == ownTag)
        Forms::load("catalcd");
    if (tag() == "had")
        Forms::show("hadarrcd");
    if (tag() == ownTag)
        Forms::show("catalcd");
    if (tag() == "had")
        st.ReturnTag = st.PreviousReturnTag.str();
    if (tag().empty()) {
        Forms::load("catalcd");
        Forms::show("catalcd");
    }
    Forms::unload(window);
}

void showAfresh(const char *window) {
    if (Forms::isLoaded(window))
        Forms::unload(window);
    Forms::show(window);
}
