#pragma once

// The choices of the Multisample Tests dialog; settings section "PairwiseTests".
struct TPairTestChoices {
    // 2 Watson-Williams F, 3 chi-squared, 4 Mardia-Watson-Wheeler, 5 Watson's U²
    // (TPairTestList's types).
    int TestType = 2;
    // One test over all samples instead of one per pair (never for U²).
    bool Multisample = false;
    // Chi-squared class width in degrees (1..180).
    int ClassWidth = 10;
    // Chi-squared: classes without observations are dropped.
    bool DropEmpty = false;

    // From the settings store ("FTest", "ChiSq", "MWWTest", "WatsonU2Two", "ClassWidth",
    // "DropEmpty", "MultiTestType"); U² is always pairwise.
    static TPairTestChoices Load();
    void Save() const;
};
