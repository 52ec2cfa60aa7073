#include "app/shared_state.h"

SharedState &shared() {
    // Built at first use so that no other static depends on construction order.
    static SharedState state;
    return state;
}

void resetSharedState() {
    // A default-built state holds exactly the start values; assigning it keeps
    // every member at its address, so references to members stay valid.
    shared() = SharedState{};
}
