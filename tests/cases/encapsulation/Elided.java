// run: -usedp z3
// expect: verified
// why: the class relies on the postcondition of its encapsulated method

class Elided {
    private /*: encap */ Object[] front;
    private /*: encap */ Object[] back;

    private /*: encap */ void clear()
    /*: requires "front ~= null & back ~= null & 0 < front..Array.length & 0 < back..Array.length"
        modifies "front..Array.arrayState" ensures "front.[0] = null" */
    {
        front[0] = null;
        back[0] = null;
    }

    private void use()
    /*: requires "front ~= null & back ~= null & 0 < front..Array.length & 0 < back..Array.length
                  & back : Array & front ~= back"
        modifies "Array.arrayState" ensures "front.[0] = null" */
    {
        clear();
    }
}
