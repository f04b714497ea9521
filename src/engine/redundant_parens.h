#pragma once

class CTextBuffer;

// Blanks every bracket pair that only repeats the pair around it: "((5))" becomes "( 5 )" and
// "max((1,2))" becomes "max( 1,2 )", while "plus((1,2),(3,4))" stays. Linear in the text length
// whatever the nesting depth.
void StripRedundantParens(CTextBuffer& text);
