// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/rogue_star.h"

#include <cstdint>

#include "core/game.h"
#include "core/printer_helpers.h"
#include "core/random.h"
#include "core/report.h"
#include "core/star_grid.h"
#include "events/event_rules.h"
#include "reports/star_maps.h"
#include "turn/star_map_screen.h"

namespace korvane {
namespace {

// A step of -1, 0 or 1.
int16_t drawStep(Game& game) { return static_cast<int16_t>(randomBelow(game, 3) - 1); }

// The star's place just before an edge and its course into the grid, drawn
// in the order of the fields: from below, from the left, from above or from
// the right.
void placeAtEdge(Game& game) {
    RogueStar& star = game.state.rogueStar;
    switch (randomBelow(game, 4)) {
        case 0:
            star.x = -1;
            star.y = static_cast<int16_t>(randomBelow(game, 28) + 1);
            star.dx = 1;
            star.dy = drawStep(game);
            break;
        case 1:
            star.x = static_cast<int16_t>(randomBelow(game, 18) + 1);
            star.y = -1;
            star.dx = drawStep(game);
            star.dy = 1;
            break;
        case 2:
            star.x = MAP_ROWS;
            star.y = static_cast<int16_t>(randomBelow(game, 28) + 1);
            star.dx = -1;
            star.dy = drawStep(game);
            break;
        default:
            star.x = static_cast<int16_t>(randomBelow(game, 18) + 1);
            star.y = MAP_COLUMNS;
            star.dx = drawStep(game);
            star.dy = -1;
            break;
    }
}

void entryReport(Game& game) {
    ReportScreen report(game);
    report.screen("\n Ein rasend schneller Irrläufer-Stern ist in das \n");
    report.screen("\n bewohnbare Universum eingedrungen. \n");
    report.screen("\n Seine überaus harte Strahlung bedroht jegliches \n");
    report.screen("\n Leben, das in seine Nähe gerät. \n");
    report.screen("\n Einer Evakuierung der gefährdeten Gebiete \n");
    report.screen("\n ist unumgänglich! \n");
    report.printer(" Ein rasend schneller Irrlaeufer-Stern ist in das ");
    report.printer(" bewohnbare Universum eingedrungen. ");
    report.printer(" Seine ueberaus harte Strahlung bedroht jegliches ");
    report.printer(" Leben, das in seine Naehe geraet. ");
    report.printer(" Einer Evakuierung der gefaehrdeten Gebiete ");
    report.printer(" ist unumgaenglich! ");
    report.waitForKey();
}

// In play-by-mail mode the players may print star maps with the star in its
// cell, inside the report's printed text.
void hitReport(Game& game, int16_t s) {
    const char* owner = playerName(game.state, systemAt(game.state, s).owner);
    ReportScreen report(game);
    report.screen("\n Der Irrläufer-Stern ist in das System Nr.%d \n", s);
    report.screen("\n von %s eingedrungen! \n", owner);
    report.screen("\n Für eine Evakuierung ist es nun zu spät. \n");
    report.screen("\n Alle Raumschiffe in diesem Planetensystem \n");
    report.screen("\n sind zerstört und in den Werften gibt es \n");
    report.screen("\n keine Ratten mehr. \n");
    report.printer(" Der Irrlaeufer-Stern ist in das System Nr.", s);
    report.printer(" von ", owner, " eingedrungen! ");
    report.printer(" Fuer eine Evakuierung ist es nun zu spaet. ");
    report.printer(" Alle Raumschiffe in diesem Planetensystem ");
    report.printer(" sind zerstoert und in den Werften gibt es ");
    report.printer(" keine Ratten mehr. ");
    if (report.printing()) {
        printerNewLine(game);
        printerNewLine(game);
        printStarMaps(game);
        printerNewLine(game);
    }
    report.waitForKey();
}

void exitReport(Game& game) {
    ReportScreen report(game);
    report.screen("\n Der Irrläufer-Stern hat unser Universum verlassen! \n");
    report.screen("\n Alle Lebewesen, die noch leben, können \n");
    report.screen("\n aufatmen und in ihre Heimatsysteme \n");
    report.screen("\n zurückkehren. \n");
    report.printer(" Der Irrlaeufer-Stern hat unser Universum verlassen!");
    report.printer(" Alle Lebewesen, die noch leben, koennen");
    report.printer(" aufatmen und in ihre Heimatsysteme");
    report.printer(" zurueckkehren.");
    report.waitForKey();
}

// The system on the star's cell, the highest number if several were; 0 for none.
int16_t systemUnderStar(const GameState& state) {
    int16_t found = 0;
    for (int16_t n = 1; n <= state.numSystems; ++n) {
        const StarSystem& system = systemAt(state, n);
        if (system.x == state.rogueStar.x && system.y == state.rogueStar.y) found = n;
    }
    return found;
}

}  // namespace

void rogueStarEvent(Game& game) {
    GameState& state = game.state;
    RogueStar& star = state.rogueStar;

    // No draw for an entry while a star is in the universe.
    if (star.active != 1 && naturalDisasterStrikes(game, 20)) {
        star.active = 1;
        placeAtEdge(game);
        entryReport(game);
        // The first cell inside, which the star enters below in this same year.
        showStarMapAt(game, static_cast<int16_t>(star.x + star.dx), static_cast<int16_t>(star.y + star.dy));
    }
    if (star.active == 0) return;

    // A star in the universe stands inside the grid or just before its edge,
    // so a step keeps it within a word.
    star.x = static_cast<int16_t>(star.x + star.dx);
    star.y = static_cast<int16_t>(star.y + star.dy);

    if (const int16_t s = systemUnderStar(state); s != 0) {
        // Only the ships: the owner and the shipyards stay.
        systemAt(state, s).ships = 0;
        hitReport(game, s);
        showStarMapAt(game, star.x, star.y);
    }

    if (!onGrid(star.x, star.y)) {
        star.active = 0;
        exitReport(game);
    }
}

}  // namespace korvane
