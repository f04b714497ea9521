/*
 * Runs quantora-calc with --curves and checks the CSV files it writes for xy, polar and parametric
 * curves, along with the exit status when the folder is not given or cannot be made. Each test
 * works in its own temporary folder, which is deleted when the test ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "run_calc.h"

namespace {

class TempFolder {
public:
    TempFolder() {
        // mkdtemp overwrites the X characters in place, so the pattern has to be a writable array.
        // The path stays empty if it fails.
        char pattern[] = "/tmp/quantora_curves_XXXXXX";
        path_ = mkdtemp(pattern) != nullptr ? pattern : "";
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

TEST(CalcCliCurves, WritesEachCurveAsCsvAndLeavesTheResultAsItIs) {
    TempFolder folder;
    // Four steps from -1 to 1 give x = -1, -0.5, 0, 0.5, 1. inv has no value at 0, so that point
    // gets no row and the next one starts a new stroke with pen_up 1. The gap is no diagnostic:
    // the status stays 0.
    const std::string text = "a = locus_xy(x, -1, 1, 4, 2*inv(x)); b = locus_polar(t, 0, pi, 2, 1);"
                             " c = 2;";
    const CalcRun plain = RunCalc({}, text);
    const std::string dir = folder.Path() + "/out"; // created when missing
    const CalcRun run = RunCalc({"--curves", dir}, text);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, plain.out);
    EXPECT_EQ(ReadWholeFile(dir + "/1-xy.csv"), "x,y,pen_up\n"
                                                "-1,-2,1\n"
                                                "-0.5,-4,0\n"
                                                "0.5,4,1\n"
                                                "1,2,0\n");
    EXPECT_EQ(ReadWholeFile(dir + "/2-polar.csv"), "x,y,pen_up\n"
                                                   "1,0,1\n"
                                                   "6.123233995736766e-17,1,0\n"
                                                   "-1,1.2246467991473532e-16,0\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/3-xy.csv"));
}

TEST(CalcCliCurves, ParametricCurvesAndFailures) {
    TempFolder folder;
    const CalcRun run =
        RunCalc({"--curves=" + folder.Path()}, "locus_parametric(t, 0, 1, 1, t, 1/3);");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(ReadWholeFile(folder.Path() + "/1-param.csv"),
              "x,y,pen_up\n0,0.3333333333333333,1\n1,0.3333333333333333,0\n");

    const CalcRun missing = RunCalc({"--curves"}, "1;");
    EXPECT_EQ(missing.exitStatus, 2);
    // Two folder levels are missing here, whereas the test above needs just one created.
    const CalcRun unwritable =
        RunCalc({"--curves", folder.Path() + "/no/such"}, "locus_xy(x,0,1,1,x);");
    EXPECT_EQ(unwritable.exitStatus, 2);
    EXPECT_NE(unwritable.err.find("curve folder"), std::string::npos);
}

} // namespace
