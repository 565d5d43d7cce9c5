#include "TableClasses.h"

#include "ItemScore.h"
#include "PanelEndRound.h"
#include "PanelTextShowPoint.h"
#include "PanelWinClose.h"
#include "platform/ComponentRegistry.h"

void registerTableClasses() {
    auto& registry = platform::ComponentRegistry::instance();
    registry.add<ItemScore>("ItemScore");
    registry.add<table::PanelTextShowPoint>("PanelTextShowPoint");
    registry.add<table::PanelEndRound>("PanelEndRound");
    registry.add<table::PanelWinClose>("PanelWinClose");
}
