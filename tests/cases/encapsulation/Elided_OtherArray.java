// run: -usedp z3:TimeOut=2
// expect: failed
// why: an encapsulated method does not prove its array frame, so its own class may not assume it
// prints: ProcedureEndPostcondition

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
        modifies "Array.arrayState" ensures "back.[0] = old (back.[0])" */
    {
        clear();
    }
}
