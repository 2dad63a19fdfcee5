#pragma once
// Games, high score and tokens counted in this run, and the latches that make
// each end of a game count once. In memory only.
extern int Games;
extern int HiScore;
extern int Tokens;
extern bool gameEndArmed;
extern bool tokensScreenArmed;
