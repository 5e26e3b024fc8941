# SPDX-License-Identifier: GPL-3.0-or-later
# The texts of the programs' screens that the real-terminal tests wait for
# and look at, in one place: a text changed in the program is changed here
# once, and every terminal test and the capture of the guide's screens
# (GUIDE_UPDATE=1 ctest -R e2e.korvane_guide_screens) follow. A text with
# %d or %s is a printf format for its numbers and names. Each is a whole
# row of the screen as the program writes it, without trailing blanks, so
# that it is found on the screen and not in a longer row by chance; the few
# that are part of a row say so. Sourced by lib.sh.

# The notice in a window smaller than 80 x 25, in two rows
T_ENLARGE_WINDOW='Bitte das Fenster auf mindestens'
T_ENLARGE_WINDOW_SIZE='80 x 25 Zeichen vergrößern.'

# Title
T_TITLE_KEY=' Bitte Taste W drücken.'
# (part of the title block's rows)
T_TITLE_SUBTITLE='Eine Strategiespiel-Simulation'
T_TITLE_NAME='KORVANE'

# Load or new game
T_LOAD_OR_NEW=' Wollen Sie ein altes Spiel laden, oder ein neues Spiel beginnen (L/N)?'
T_LOADING=' Die Daten des alten Spieles werden geladen!'
T_LOAD_RETRY=' Wollen Sie es noch einmal versuchen : 1'
T_LOAD_NEW_INSTEAD=' Oder ein neues Spiel beginnen       : 0'
T_PLAYER_COUNT=' Geben Sie die Anzahl der Spieler ein (1 bis 9):'
T_UNIVERSE_SIZE=' Geben Sie die Anzahl der Planetensysteme ein (1 bis 9):'
T_UNIVERSE_SMALLEST=' 1 = 16 Planetensysteme'
T_UNIVERSE_LARGEST=' 9 = 96 Planetensysteme'
T_CONDITIONS=' Geben Sie die Anfangsbedingungen ein (1 oder 2):'
T_CONDITIONS_EXPLAINED=' Es sind normale oder doppelte Anfangsbedingungen möglich!'
T_PLAYER_NAME=' Geben Sie den Namen von Spieler Nr.%d ein :'
T_UNIVERSE_ANNOUNCED=' So, nun drücken Sie erst einmal die W-Taste.'
T_UNIVERSE_ACCEPT=' Wenn es Ihnen gefällt, drücken Sie die J-Taste.'
# (Ming's systems on the universe display)
T_UNIVERSE_MING='Mi'

# The menus between years
T_STAR_MAPS_QUESTION=' Wieviel Sternenkarten sollen ausgedruckt werden (0-9):'
T_STAR_MAP_KEY=' Bitte Taste W drücken.'
T_STAR_MAP_PRINTING=' Karte Nr.%d wird gedruckt!'
T_PRINTER_WAIT=' Der Drucker nimmt nichts an, bitte warten ...'
T_MENU_PLAYER_INPUT=' Spielereingabe :'
T_MENU_PLAYER_INPUT_KEY=' Spielereingabe :                     beliebige Taste'
T_MENU_END_LINE=' Spiel beenden :                      E'
T_MENU_PROMPT=' Bitte Taste drücken :'
T_PLAYER_LIST_PROMPT=' Bitte Taste 0 bis 9 drücken :'
# (after a player's name in the player list)
T_PLAYER_COMPUTER=' Computer'
T_PBM_MODE_OFF=' 1 : Play-By-Mail-Modus (ist ausgeschaltet).'
T_PBM_MODE_ON=' 1 : Play-By-Mail-Modus (ist eingeschaltet).'
T_PBM_PROMPT_OFF=' Bitte Taste 0 bis 2 drücken :'
T_PBM_PROMPT_ON=' Bitte Taste 0 bis 3 drücken :'
T_MASTER_PROMPT=' Bitte Taste 0 bis 4 drücken :'
T_MASTER_DISASTERS=' 1 : Wahrscheinlichkeit der Naturkatastrophen (%d) für eine Runde erhöhen.'
T_MASTER_FACTOR=' Bitte Faktor 1 bis 9 wählen :'
T_MASTER_NEW_NAME=' Geben Sie den neuen Namen von %s ein :'
T_MASTER_NORMAL_MAP=' 4 : Normale Karte mit Rand.'
T_END_QUESTION=' Wollen Sie das Spiel wirklich beenden (J/N)?'
T_END_SAVE_QUESTION=' Wollen Sie das Spiel vorher abspeichern (J/N)?'
T_DISK_PROMPT=' drücken Sie dann die Taste W.'
T_DISK_YEAR=' der das Jahr %d gespeichert werden soll und'

# A turn
T_TURN_MENU_END=' B     : Eingabe beenden'
T_FLEET_SOURCE=' von Planetensystem Nr.  :'
T_FLEET_TARGET=' nach Planetensystem Nr. :'
T_FLEET_SHIPS=' Anzahl der Raumschiffe  :'
T_FLEET_REJECTED=' Fehler bei der Eingabe der Flottenbewegung!!!'
T_FLEET_REJECTED_KEY=' Bitte Taste W drücken :'
T_COMPUTER_WAIT=' Einen Augenblick bitte'
T_COMPUTER_TURN=' Jahr %d : Computer zieht für %s'
T_FLEET_MOVES=' Jahr %d : Die Flottenbewegungen von %s'
T_FLEET_MOVES_END=' Das war es schon! Bitte eine Taste drücken!'
# The retreat of a person's fleet that does not attack
T_RETREAT_QUESTION=' Wohin soll Ihr Rückzug gehen, %s :'
T_RETREAT_NOT_YOURS=' Bei %d handelt es sich nicht um eines Ihrer Systeme!'
# (words of the battle and fleet reports)
T_RETREAT='Rückzug'
T_FLEET_TARGET_COLUMN='Ziel'

# What a scripted year answers: the end of any yes-no question, of the
# number of star maps to print, and of any prompt for the key W (parts of
# rows)
T_YES_NO_KEYS='(J/N)?'
T_DIGIT_KEYS='(0-9):'
T_W_KEY='Taste W'

# Saving, loading and the end
T_ANY_KEY=' Bitte eine Taste drücken :'
T_SAVING=' Die Daten des Spieles werden gespeichert!'
T_FILE_ERROR_PREFIX=' KORVANE2.DTA - '
T_OPEN_ERROR=' KORVANE2.DTA - Fehler beim Öffnen der Datei!'
T_CLOSING_KEY=' Bitte Taste E drücken.'
T_CLOSING_SOURCE=' Auszug aus der Enzyklopädie des bekannten Universums, %s'
T_CLOSING_WINNER=' Nach %d langen Jahren des Krieges ist es unserem Admiral %s'
T_PRINTED_SCOREBOARD=$(printed_text SCOREBOARD_HEADING)

# Dtaconv
T_DTACONV_LOADING=' Die Daten des Spieles werden geladen!'
T_DTACONV_YEAR=' In welchem Jahr (Spielrunde) befindet sich das Spiel :'
T_DTACONV_ALREADY_RIGHT=' Die DTA-Datei hat bereits das richtige Format für diesen Rechner!'
T_DTACONV_WRONG_YEAR=' Falsche Jahreszahl!'
