/*
 * Draws the balance results of a list of levels as one SVG picture, returned as text. Each level
 * gets an equal slot across the plot, which win rates (left axis) and peak crowds (right axis)
 * share, with a row of best-line marks above it. A Chart fixes its crowd scale when it is built;
 * its drawing steps then turn levels, rates and crowds into coordinates through the same few
 * helpers and append to one stream. As that stream is not cleared, a Chart is drawn once.
 */
#include "app/player/BalanceChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/player/BalanceCurve.h"

namespace hexfront {

namespace {

// The picture's frame: the plot area and the row of best-line marks above it.
constexpr double kWidth = 960, kHeight = 560;
// The plot is 780 wide and 330 high. SVG's y grows downwards, so the top has the smaller number.
constexpr double kLeft = 80, kRight = 860, kTop = 120, kBottom = 450;
constexpr double kBestRow = 100;
constexpr double kBandHalfWidth = 10.0;  // points around random's target

// The policy name serves both as the legend's text and as the key by which a level's results are
// looked up.
struct Series {
    const char* policy;
    const char* colour;
    double width;
};
// This order is the legend's order and the drawing order, so random's thick line comes last and
// lies over the others.
constexpr Series kSeries[] = {{"first", "#8c564b", 1.5},
                              {"last", "#9467bd", 1.5},
                              {"greedy", "#ff7f0e", 2.0},
                              {"random", "#1f77b4", 3.0}};

// Gives one decimal and drops a zero one, so 12.34 becomes "12.3" and 450 stays "450".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string s = text;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

// Text as SVG character data.
std::string Escaped(const std::string& text) {
    std::string out;
    // Going character by character keeps the '&' of an inserted entity from being escaped again.
    // Quotes pass unchanged, so the result fits between tags but not inside an attribute.
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

std::string Thousands(int value) {
    std::string digits = std::to_string(value), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three: in 12500 that is at i
        // = 2, with 3 left, giving "12,500". The value must not be negative, as a minus sign would
        // be counted as a digit.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

class Chart {
public:
    Chart(const std::vector<LevelBalance>& levels, int seeds) : levels_(levels), seeds_(seeds) {
        // The scale leaves room above both the budget and the highest peak. When the peak decides,
        // 4000 gives 4400, rounded up to 4500. With no levels the budget alone sets it.
        int peak = 0;
        for (const LevelBalance& level : levels) peak = std::max(peak, level.PeakCrowd());
        // Rounded to 500 so that the budget's line falls between the win rate's gridlines.
        crowdScale_ = std::ceil(std::max(1.2 * BalanceCurve::kCrowdBudget, 1.1 * peak) / 500.0) * 500.0;
    }

    std::string Draw() {
        out_ << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\""
             << kHeight << "\" viewBox=\"0 0 " << kWidth << ' ' << kHeight
             << "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n"
             << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
        // SVG paints in document order, so the grid, bars and band come first and the lines and
        // marks lie on top of them.
        Title();
        Legend();
        Grid();
        CrowdBars();
        RandomBand();
        for (const Series& series : kSeries) Line(series);
        BestMarks();
        LevelLabels();
        out_ << "</svg>\n";
        return out_.str();
    }

private:
    // The middle of the level's slot: with ten levels a slot is 78 wide, so the first centre is at
    // 119 and the last at 821.
    double X(std::size_t index) const {
        return kLeft + (static_cast<double>(index) + 0.5) * SlotWidth();
    }
    // Counts at least one level, so an empty list does not divide by zero.
    double SlotWidth() const { return (kRight - kLeft) / std::max<double>(1.0, static_cast<double>(levels_.size())); }
    // A rate of 0 lands at 450, 50 at 285 and 100 at 120.
    static double RateY(double rate) { return kBottom - rate / 100.0 * (kBottom - kTop); }
    // The scale is at least 1.1 times the highest peak, so no bar reaches above the plot.
    double CrowdY(double crowd) const { return kBottom - crowd / crowdScale_ * (kBottom - kTop); }
    // A round step that puts four to eight labels on the crowd axis.
    int CrowdStep() const {
        // Picks the smallest step that cuts the scale into at most eight parts. For 4500 a step of
        // 500 would make nine, so 1000 is taken.
        for (int step : {500, 1000, 2000, 2500, 5000, 10000, 20000, 25000, 50000})
            if (crowdScale_ / step <= 8) return step;
        // Reached when the scale is above 400,000, eight times the largest step in the list.
        return 100000;
    }

    // The text is written as it is, so a caller with free text has to pass it through Escaped
    // first. The y is the text's baseline.
    void Text(double x, double y, const std::string& text, const char* anchor = "start",
              int size = 12, const char* colour = "#333333", const char* weight = "normal") {
        out_ << "<text x=\"" << Number(x) << "\" y=\"" << Number(y) << "\" font-size=\"" << size
             << "\" text-anchor=\"" << anchor << "\" fill=\"" << colour << "\" font-weight=\""
             << weight << "\">" << text << "</text>\n";
    }

    void Title() {
        std::string range;
        // Reads just the first and last entries, so the levels should come in ascending order. An
        // empty list leaves the range blank.
        if (!levels_.empty())
            range = levels_.front().level == levels_.back().level
                        ? "level " + std::to_string(levels_.front().level)
                        : "levels " + std::to_string(levels_.front().level) + "\u2013" +
                              std::to_string(levels_.back().level);
        Text(kLeft, 34, "hexfront balance: " + range, "start", 20, "#111111", "bold");
        Text(kLeft, 54,
             "win rate of each policy over " + std::to_string(seeds_) +
                 " seeds, the band random play is designed to stay in, peak crowds and the best line",
             "start", 12, "#555555");
    }

    void Legend() {
        // x moves right past each entry: the four series start at 80 and stand 90 apart, the
        // band's key is at 440, the crowd's at 565 and the best line's at 745. One more series
        // would push the last three right by 90.
        double x = kLeft;
        const double y = 78;
        for (const Series& series : kSeries) {
            out_ << "<line x1=\"" << x << "\" y1=\"" << y - 4 << "\" x2=\"" << x + 22 << "\" y2=\""
                 << y - 4 << "\" stroke=\"" << series.colour << "\" stroke-width=\"" << series.width
                 << "\"/>\n";
            Text(x + 27, y, series.policy);
            x += 90;
        }
        out_ << "<rect x=\"" << x << "\" y=\"" << y - 10 << "\" width=\"22\" height=\"12\" fill=\"#1f77b4\" "
             << "fill-opacity=\"0.15\"/>\n";
        Text(x + 27, y, "random's band");
        x += 125;
        out_ << "<rect x=\"" << x << "\" y=\"" << y - 10 << "\" width=\"22\" height=\"12\" fill=\"#d9d9d9\"/>\n";
        Text(x + 27, y, "peak crowd (right axis)");
        x += 180;
        out_ << "<circle cx=\"" << x + 6 << "\" cy=\"" << y - 4 << "\" r=\"5\" fill=\"#2ca02c\"/>\n";
        Text(x + 16, y, "best line won");
    }

    void Grid() {
        for (int rate = 0; rate <= 100; rate += 25) {
            const double y = RateY(rate);
            out_ << "<line x1=\"" << kLeft << "\" y1=\"" << Number(y) << "\" x2=\"" << kRight
                 << "\" y2=\"" << Number(y) << "\" stroke=\"#e6e6e6\"/>\n";
            Text(kLeft - 8, y + 4, std::to_string(rate) + " %", "end");
        }
        // Labels run up to the last whole step within the scale, so 4500 with a step of 1000 ends
        // at 4,000.
        for (int crowd = 0; crowd <= crowdScale_; crowd += CrowdStep())
            Text(kRight + 8, CrowdY(crowd) + 4, Thousands(crowd), "start", 11, "#888888");
        out_ << "<line x1=\"" << kLeft << "\" y1=\"" << kBottom << "\" x2=\"" << kRight << "\" y2=\""
             << kBottom << "\" stroke=\"#999999\"/>\n";
        // The label is turned about its own anchor point, so it stays centred on the plot's height
        // and reads upwards.
        const double middle = (kTop + kBottom) / 2;
        out_ << "<text x=\"24\" y=\"" << middle << "\" transform=\"rotate(-90 24 " << middle
             << ")\" font-size=\"12\" text-anchor=\"middle\" fill=\"#555555\">win rate</text>\n";
        Text(kWidth - 22, kTop - 10, "peak crowd", "end", 11, "#888888");
        // The scale is at least 1.2 times the budget, so this line stays at or below five sixths
        // of the plot's height.
        const double budget = CrowdY(BalanceCurve::kCrowdBudget);
        out_ << "<line x1=\"" << kLeft << "\" y1=\"" << Number(budget) << "\" x2=\"" << kRight
             << "\" y2=\"" << Number(budget) << "\" stroke=\"#d62728\" stroke-dasharray=\"6 4\"/>\n";
        Text(kRight - 4, budget - 5, "crowd budget " + Thousands(BalanceCurve::kCrowdBudget), "end", 11,
             "#d62728");
    }

    void CrowdBars() {
        const double width = SlotWidth() * 0.42;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const int peak = levels_[i].PeakCrowd();
            const double y = CrowdY(peak);
            // A peak exactly at the budget still gets the grey fill; one soldier more turns the
            // bar red. The title inside shows as a tooltip in browsers.
            out_ << "<rect x=\"" << Number(X(i) - width / 2) << "\" y=\"" << Number(y) << "\" width=\""
                 << Number(width) << "\" height=\"" << Number(kBottom - y) << "\" fill=\""
                 << (peak > BalanceCurve::kCrowdBudget ? "#f4a6a6" : "#d9d9d9") << "\"><title>level "
                 << levels_[i].level << ": peak crowd " << Thousands(peak) << "</title></rect>\n";
        }
    }

    void RandomBand() {
        if (levels_.empty()) return;
        // The outline runs left to right along the top and back along the bottom, so upper points
        // are appended and lower ones put in front. Reversing neither would make the polygon cross
        // itself.
        std::string upper, lower;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const double target = BalanceCurve::RandomTarget(levels_[i].layout);
            // Layouts up to 1 have a band from the teaching rate to 100 instead of one around the
            // target.
            const bool teaching = levels_[i].layout <= 1;
            // The band is cut off at 0 and 100: a target of 95 gives 85 to 100.
            const double top = teaching ? 100.0 : std::min(100.0, target + kBandHalfWidth);
            const double bottom = teaching ? BalanceCurve::kTeachingRate : std::max(0.0, target - kBandHalfWidth);
            const double half = SlotWidth() / 2;
            // Two points a level, at the slot's edges, make the band a row of flat steps instead
            // of slopes between centres.
            for (double x : {X(i) - half, X(i) + half}) {
                upper += Number(x) + "," + Number(RateY(top)) + " ";
                lower = Number(x) + "," + Number(RateY(bottom)) + " " + lower;
            }
        }
        out_ << "<polygon points=\"" << upper << lower << "\" fill=\"#1f77b4\" fill-opacity=\"0.15\"/>\n";
    }

    void Line(const Series& series) {
        std::string points;
        // The dots are gathered apart and written after the polyline, so that they lie on top of
        // it.
        std::ostringstream marks;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const PolicyPlay* play = levels_[i].Policy(series.policy);
            // A level without games for this policy gets no point, and the line runs straight
            // across the gap to the next one.
            if (!play || play->games == 0) continue;
            const double y = RateY(play->WinRate());
            points += Number(X(i)) + "," + Number(y) + " ";
            marks << "<circle cx=\"" << Number(X(i)) << "\" cy=\"" << Number(y) << "\" r=\""
                  << series.width + 1.5 << "\" fill=\"" << series.colour << "\"><title>level "
                  << levels_[i].level << ", " << series.policy << ": " << Number(play->WinRate())
                  << " % of " << play->games << "</title></circle>\n";
            // Made a std::string so that the characters are compared, not the pointers. Random
            // alone has its rate written above the dot, as a whole number: 57.6 shows as 58.
            if (std::string(series.policy) == "random")
                marks << "<text x=\"" << Number(X(i)) << "\" y=\"" << Number(y - 9)
                      << "\" font-size=\"10\" text-anchor=\"middle\" fill=\"" << series.colour << "\">"
                      << Number(std::round(play->WinRate())) << "</text>\n";
        }
        out_ << "<polyline points=\"" << points << "\" fill=\"none\" stroke=\"" << series.colour
             << "\" stroke-width=\"" << series.width << "\" stroke-linejoin=\"round\"/>\n"
             << marks.str();
    }

    void BestMarks() {
        Text(kLeft - 8, kBestRow + 4, "best", "end", 12, "#555555");
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const BestLine& best = levels_[i].best;
            const double x = X(i);
            // No games means there is no result to show, so the mark is a hollow ring. Its reason
            // is free text and has to be escaped.
            if (best.play.games == 0) {
                out_ << "<circle cx=\"" << Number(x) << "\" cy=\"" << kBestRow
                     << "\" r=\"5\" fill=\"none\" stroke=\"#999999\" stroke-width=\"2\"><title>level "
                     << levels_[i].level << ": no best line (" << Escaped(best.problem) << ")</title></circle>\n";
            } else if (best.outcome.result == "won") {
                out_ << "<circle cx=\"" << Number(x) << "\" cy=\"" << kBestRow << "\" r=\"6\" fill=\"#2ca02c\">"
                     << "<title>level " << levels_[i].level << ": best line won with "
                     << best.outcome.blueAtEnd << " soldiers</title></circle>\n";
            } else {
                // Two strokes make a cross: from (x-5, 95) to (x+5, 105), then a jump up to (x+5,
                // 95) and down to (x-5, 105).
                out_ << "<path d=\"M" << Number(x - 5) << ' ' << kBestRow - 5 << "l10 10m0 -10l-10 10\" "
                     << "stroke=\"#d62728\" stroke-width=\"3\"><title>level " << levels_[i].level
                     << ": best line " << best.outcome.result << "</title></path>\n";
            }
        }
    }

    void LevelLabels() {
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            Text(X(i), kBottom + 20, std::to_string(levels_[i].level), "middle", 12, "#333333");
            Text(X(i), kBottom + 35, "L" + std::to_string(levels_[i].layout), "middle", 10, "#888888");
        }
        Text((kLeft + kRight) / 2, kBottom + 60, "level (layout below)", "middle", 12, "#555555");
    }

    // Held by reference, so the caller's list has to outlive the chart.
    const std::vector<LevelBalance>& levels_;
    int seeds_;
    double crowdScale_ = 3600;
    std::ostringstream out_;
};

}  // namespace

// The chart lives just for this call, well within the life of the caller's list. An empty list
// still gives a whole picture with title, legend and axes.
std::string BalanceChartSvg(const std::vector<LevelBalance>& levels, int seeds) {
    return Chart(levels, seeds).Draw();
}

}  // namespace hexfront
