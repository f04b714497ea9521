#pragma once

#include <array>

// Command ids of the main window's menus. Stored settings keep the calculation height as one of
// these ids, so the numbers never change.
namespace MainCommand {
// Options
inline constexpr int TextColors = 32786;
inline constexpr int GeneralOptions = 32953;
inline constexpr int BlackOutput = 32805;
inline constexpr int AlwaysOnTop = 32814;
inline constexpr int LiveCalc = 32960; // "Calculate as you type"
// Options > Calculation height, named by the eighths of the height the editor takes
inline constexpr int Height1of8 = 32807;
inline constexpr int Height2of8 = 32809;
inline constexpr int Height3of8 = 32808;
inline constexpr int Height4of8 = 32810;
inline constexpr int Height5of8 = 32811;
inline constexpr int Height6of8 = 32806;
inline constexpr int Height7of8 = 32812;
// View
inline constexpr int Locus = 32816;
// General
inline constexpr int OutputKeywords = 32852;
inline constexpr int Operators = 32851;
inline constexpr int Numbers = 32850;
// Functions
inline constexpr int AllFunctions = 32824;
inline constexpr int NormalFunctions = 32829;
inline constexpr int StatisticsFunctions = 32830;
inline constexpr int BitsFunctions = 32826;
inline constexpr int StringFunctions = 32825;
inline constexpr int ComplexFunction = 32838;
inline constexpr int OperatorFunctions = 32839;
inline constexpr int LogicalFunctions = 32827;
inline constexpr int ConditionFunctions = 32828;
inline constexpr int PointFunctions = 32831;
inline constexpr int VectorMatrixFunctions = 32832;
inline constexpr int IntegralFunctions = 32833;
inline constexpr int SeriesFunctions = 32834;
inline constexpr int ProductFunction = 32835;
inline constexpr int EquationRootFunctions = 32836;
inline constexpr int DrawLocusFunctions = 32837;
// Help
inline constexpr int HelpContents = 32781;
inline constexpr int AllKeywords = 32954;
inline constexpr int OpenSamples = 32813;
inline constexpr int SoftwareNews = 32950;
inline constexpr int About = 32783;

// The "Calculation height" items in menu order, 1/8 first.
inline constexpr std::array<int, 7> kHeightCommands = {
    Height1of8, Height2of8, Height3of8, Height4of8, Height5of8, Height6of8, Height7of8};
} // namespace MainCommand
