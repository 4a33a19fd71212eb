{ Stand-in for the IDE's action class (adapter builds with Free Pascal
  outside the IDE). Written for this project. }
unit ActnList;

{$I ZTStubMode.inc}

interface

uses
  Classes;

type
  TCustomAction = class(TComponent)
  private
    FCaption: string;
  public
    property Caption: string read FCaption write FCaption;
  end;

  TAction = class(TCustomAction);

implementation

end.
